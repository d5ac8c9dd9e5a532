#pragma once
// The mixer groups a source plays through. Each group has one exposed volume
// parameter in decibels and belongs to exactly one of the two mixers: the music
// mixer exposes "MusicSoundVolume", the effects mixer "SfxVolume" and "UiVolume".
#include <string_view>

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

enum class AudioMixerId { Music, Effects };

inline constexpr int kAudioMixerCount = 2;

inline AudioMixerId mixerOf(AudioGroup group) {
    return group == AudioGroup::Music ? AudioMixerId::Music : AudioMixerId::Effects;
}

// The names designers give in data: "Music", "Effects".
inline const char* mixerName(AudioMixerId mixer) { return mixer == AudioMixerId::Music ? "Music" : "Effects"; }

// -1 for a name that is no mixer.
inline int mixerIndex(std::string_view name) {
    for (int m = 0; m < kAudioMixerCount; ++m)
        if (name == mixerName(static_cast<AudioMixerId>(m))) return m;
    return -1;
}

}  // namespace platform
