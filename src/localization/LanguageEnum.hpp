#pragma once
// The seven languages of the game. The value names are also the names of the
// localization tables' language columns and the text stored under "Language".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class LanguageEnum { English = 0, French = 1, German = 2, Italian = 3, Spanish = 4, PT_BR = 5, Russian = 6 };

inline constexpr std::array<std::string_view, 7> kLanguageNames = {"English", "French", "German", "Italian",
                                                                   "Spanish", "PT_BR",  "Russian"};

inline std::string_view languageName(LanguageEnum v) { return kLanguageNames[static_cast<std::size_t>(v)]; }

// The value named exactly (case-sensitive) by `name`, if any.
std::optional<LanguageEnum> languageFromName(std::string_view name);

// The value names as a list, for the localization service and the data checks.
std::vector<std::string> languageNameList();

}  // namespace game
