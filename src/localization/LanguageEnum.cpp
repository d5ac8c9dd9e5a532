/*
 * Turns a language name into its enum value and lists all the names, relying on kLanguageNames
 * being in the order of the enum's values.
 */
#include "localization/LanguageEnum.hpp"

#include "platform/reflect/Registry.hpp"

namespace game {

std::optional<LanguageEnum> languageFromName(std::string_view name) {
    // The index found is the value: "PT_BR" sits at index 5 and gives PT_BR, while "pt_br" gives
    // nothing.
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name) return static_cast<LanguageEnum>(i);
    return std::nullopt;
}

std::vector<std::string> languageNameList() { return {kLanguageNames.begin(), kLanguageNames.end()}; }

}  // namespace game

PLATFORM_REGISTER(LanguageEnum) { r.enumeration<game::LanguageEnum>("LanguageEnum", game::languageNameList()); }
