/*
 * Turns the locale settings of the environment into an English language name. systemLanguage()
 * picks the variable that counts and passes its value to systemLanguageFromLocale(), which cuts
 * out the language code and looks it up by binary search. The table for that search is sorted and
 * checked while compiling, so a bad entry stops the build and nothing is set up at run time.
 */
#include "platform/device/SystemLanguage.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// ISO 639-1 codes (plus the few three-letter codes glibc ships locales for and the old codes
// some systems still report), sorted by code for the binary search below.
// clang-format off
constexpr auto kLanguages = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"af", "Afrikaans"},   {"am", "Amharic"},      {"ar", "Arabic"},      {"as", "Assamese"},
    {"ast", "Asturian"},   {"az", "Azerbaijani"},  {"be", "Belarusian"},  {"bg", "Bulgarian"},
    {"bn", "Bengali"},     {"bo", "Tibetan"},      {"br", "Breton"},      {"bs", "Bosnian"},
    {"ca", "Catalan"},     {"cs", "Czech"},        {"cy", "Welsh"},       {"da", "Danish"},
    {"de", "German"},      {"el", "Greek"},        {"en", "English"},     {"eo", "Esperanto"},
    {"es", "Spanish"},     {"et", "Estonian"},     {"eu", "Basque"},      {"fa", "Persian"},
    {"fi", "Finnish"},     {"fil", "Filipino"},    {"fo", "Faroese"},     {"fr", "French"},
    {"fy", "Frisian"},     {"ga", "Irish"},        {"gd", "Gaelic"},      {"gl", "Galician"},
    {"gu", "Gujarati"},    {"ha", "Hausa"},        {"he", "Hebrew"},      {"hi", "Hindi"},
    {"hr", "Croatian"},    {"ht", "Haitian"},      {"hu", "Hungarian"},   {"hy", "Armenian"},
    {"id", "Indonesian"},  {"ig", "Igbo"},         {"in", "Indonesian"},  {"is", "Icelandic"},
    {"it", "Italian"},     {"iw", "Hebrew"},       {"ja", "Japanese"},    {"ji", "Yiddish"},
    {"jv", "Javanese"},    {"ka", "Georgian"},     {"kk", "Kazakh"},      {"km", "Khmer"},
    {"kn", "Kannada"},     {"ko", "Korean"},       {"ku", "Kurdish"},     {"ky", "Kyrgyz"},
    {"la", "Latin"},       {"lb", "Luxembourgish"},{"lo", "Lao"},         {"lt", "Lithuanian"},
    {"lv", "Latvian"},     {"mg", "Malagasy"},     {"mi", "Maori"},       {"mk", "Macedonian"},
    {"ml", "Malayalam"},   {"mn", "Mongolian"},    {"mr", "Marathi"},     {"ms", "Malay"},
    {"mt", "Maltese"},     {"my", "Burmese"},      {"nb", "Norwegian"},   {"ne", "Nepali"},
    {"nl", "Dutch"},       {"nn", "Norwegian"},    {"no", "Norwegian"},   {"oc", "Occitan"},
    {"or", "Odia"},        {"pa", "Punjabi"},      {"pl", "Polish"},      {"ps", "Pashto"},
    {"pt", "Portuguese"},  {"qu", "Quechua"},      {"ro", "Romanian"},    {"ru", "Russian"},
    {"rw", "Kinyarwanda"}, {"sd", "Sindhi"},       {"si", "Sinhala"},     {"sk", "Slovak"},
    {"sl", "Slovenian"},   {"so", "Somali"},       {"sq", "Albanian"},    {"sr", "Serbian"},
    {"st", "Sotho"},       {"sv", "Swedish"},      {"sw", "Swahili"},     {"ta", "Tamil"},
    {"te", "Telugu"},      {"tg", "Tajik"},        {"th", "Thai"},        {"tk", "Turkmen"},
    {"tl", "Tagalog"},     {"tr", "Turkish"},      {"tt", "Tatar"},       {"ug", "Uyghur"},
    {"uk", "Ukrainian"},   {"ur", "Urdu"},         {"uz", "Uzbek"},       {"vi", "Vietnamese"},
    {"wo", "Wolof"},       {"xh", "Xhosa"},        {"yi", "Yiddish"},     {"yo", "Yoruba"},
    {"zh", "Chinese"},     {"zu", "Zulu"},         {"ce", "Chechen"},     {"cv", "Chuvash"},
});
// clang-format on

constexpr auto sortedLanguages() {
    auto table = kLanguages;
    // Sorting a copy lets entries stand anywhere in kLanguages: "ce" and "cv", listed last there,
    // end up on either side of "cs". The binary search relies on this order.
    std::sort(table.begin(), table.end());
    return table;
}
constexpr auto kSortedLanguages = sortedLanguages();

constexpr bool isWellFormed() {
    for (std::size_t i = 0; i < kSortedLanguages.size(); ++i) {
        if (kSortedLanguages[i].first.empty() || kSortedLanguages[i].second.empty()) return false;
        // Equal codes are neighbours after sorting, so comparing each entry with the one before it
        // finds every duplicate. With a duplicate, the search would only ever return the first of
        // the two names.
        if (i > 0 && kSortedLanguages[i - 1].first == kSortedLanguages[i].first) return false;
    }
    return true;
}
static_assert(isWellFormed(), "a language code is empty or listed twice");

}  // namespace

std::string systemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; '-' too, for tags like "pt-BR".
    const auto end = locale.find_first_of("_.@-");
    // With no separator, end is npos and the whole string is the code. "pt_BR.UTF-8" gives "pt",
    // and so Portuguese.
    std::string code(locale.substr(0, end));
    // Only A to Z are changed, by hand, so the result does not depend on the C locale in force;
    // other bytes pass through and simply match no code.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // Whole codes are compared, so "fi" and "fil" stay apart: Finnish and Filipino.
    const auto it =
        std::lower_bound(kSortedLanguages.begin(), kSortedLanguages.end(), std::string_view(code),
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    // lower_bound gives the first code that is not smaller, which need not be equal. "C.UTF-8"
    // becomes "c" and lands on "ca", so without the second test it would come out as Catalan. An
    // empty code lands on "af" and is turned away in the same way.
    if (it == kSortedLanguages.end() || it->first != code) return std::string(kUnknownLanguage);
    return std::string(it->second);
}

std::string systemLanguage() {
    // The order is the usual POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but the first one with a value decides, even if its
        // language is unknown: LC_ALL=C with LANG=de_DE gives kUnknownLanguage, not German.
        if (value && *value) return systemLanguageFromLocale(value);
    }
    return std::string(kUnknownLanguage);
}

}  // namespace platform
