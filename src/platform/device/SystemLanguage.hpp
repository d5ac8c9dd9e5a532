#pragma once
// The device's language as its English name ("Portuguese", "Japanese", ...), the way the
// language manager expects it. On this platform it comes from the POSIX locale variables.
#include <string>
#include <string_view>

namespace platform {

// Name returned when the locale names no language we know ("C", "POSIX", "", "xx_YY").
inline constexpr std::string_view kUnknownLanguage = "Unknown";

// "pt_BR.UTF-8" -> "Portuguese", "fr_FR@euro" -> "French", "de" -> "German".
// Only the language part counts: territory, codeset and modifier are ignored.
std::string systemLanguageFromLocale(std::string_view locale);

// The language of the messages locale: LC_ALL, else LC_MESSAGES, else LANG; the first one
// that is set and non-empty wins, even if it is "C".
std::string systemLanguage();

}  // namespace platform
