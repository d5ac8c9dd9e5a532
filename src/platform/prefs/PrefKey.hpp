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

// Keys under "platform." are the runtime's own preferences: the player's settings of the window,
// the sound and the controls, kept beside whatever the game stores. A reset of the game's
// progress keeps them.
inline constexpr std::string_view kRuntimePrefPrefix = "platform.";
inline bool isRuntimePref(std::string_view key) { return key.starts_with(kRuntimePrefPrefix); }
// The key in double quotes with control characters written as \t, \n, \0 or \xNN, for messages.
std::string quotedPrefKey(std::string_view key);

}  // namespace platform
