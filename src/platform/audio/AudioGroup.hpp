#pragma once
// The mixer groups a source plays through. Each group has one exposed volume
// parameter in decibels.
namespace platform {

enum class AudioGroup { Music, Sfx, Ui };

inline constexpr int kAudioGroupCount = 3;

// "MusicSoundVolume", "SfxVolume", "UiVolume".
inline const char* volumeParameter(AudioGroup group) {
    switch (group) {
        case AudioGroup::Music: return "MusicSoundVolume";
        case AudioGroup::Sfx: return "SfxVolume";
        case AudioGroup::Ui: return "UiVolume";
    }
    return "";
}

inline const char* groupName(AudioGroup group) {
    switch (group) {
        case AudioGroup::Music: return "Music";
        case AudioGroup::Sfx: return "Sfx";
        case AudioGroup::Ui: return "Ui";
    }
    return "";
}

}  // namespace platform
