#pragma once
// What a preference key may be: `prefs dump` prints KEY<TAB>TYPE<TAB>VALUE lines, so a key must
// be visible, single-line text.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kMaxPrefKeyBytes = 256;
inline constexpr const char* kPrefKeyRule =
    "a key is 1 to 256 bytes without control characters (no tab, line break or NUL)";

bool isValidPrefKey(std::string_view key);
// The key in double quotes with control characters written as \t, \n, \0 or \xNN, for messages.
std::string quotedPrefKey(std::string_view key);

}  // namespace platform
