#pragma once
// Every key the game keeps in the preferences store, spelled once. The player's settings of the
// window, the volume steps and the controls are not among them: they are the runtime's own
// preferences, keys under "platform." (platform/prefs/PrefKey.hpp, docs/cli.md).
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view Level = "Level";                    // int: highest open level
inline constexpr std::string_view NewMapUnlocked = "NewMapUnlocked";  // flag
inline constexpr std::string_view BackingGame = "BackingGame";        // flag
inline constexpr std::string_view LastMenu = "LastMenu";              // int: menu page
inline constexpr std::string_view CurrentPlayer = "CurrentPlayer";    // int: chosen character
inline constexpr std::string_view Money = "Money";                    // int: balance
inline constexpr std::string_view Income = "Income";                  // int: bonus per addition
inline constexpr std::string_view Revived = "Revived";                // flag
inline constexpr std::string_view CheckpointX = "CheckpointX";        // float
inline constexpr std::string_view CheckpointY = "CheckpointY";        // float
inline constexpr std::string_view CurrentScene = "CurrentScene";      // int: next-level presses
inline constexpr std::string_view MusicMute = "Music_Mute";           // int 0 or 1
inline constexpr std::string_view SfxMute = "SFX_Mute";               // int 0 or 1
inline constexpr std::string_view Language = "Language";              // string

// Flags are tested for presence only; the value written is always 1.
inline constexpr int kFlagValue = 1;

// Ownership flag of character `index`: "Ch" and the index in decimal, no leading zeros.
inline std::string character(int index) { return "Ch" + std::to_string(index); }

}  // namespace game::keys
