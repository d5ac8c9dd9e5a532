#pragma once
// Keeps the music mixer and the effects mixer at the designer's levels and applies
// the player's two stored mute switches, re-applied every frame so that the store
// is the one truth: whoever writes "Music_Mute" or "SFX_Mute" is heard from the
// next frame on. Levels are decibels; only the switches are stored.
#include "core/PrefsKeys.hpp"
#include "platform/audio/AudioMixerRef.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace platform {
class AudioMixer;
class PrefsStore;
}  // namespace platform

namespace game {

class AudioMixerVolume : public platform::Component {
public:
    static constexpr std::string_view MUSIC_MUTE = keys::MusicMute;  // "Music_Mute"
    static constexpr std::string_view SFX_MUTE = keys::SfxMute;      // "SFX_Mute"
    static constexpr bool DefaultValue = false;
    static constexpr std::string_view MusicVolume = "MusicSoundVolume";
    static constexpr std::string_view SFXVolume = "SfxVolume";
    static constexpr std::string_view UIVolume = "UiVolume";

    platform::AudioMixerRef mmSoundManagerAudioMixer;  // the effects mixer: "SfxVolume", "UiVolume"
    platform::AudioMixerRef soundManagerMixer;         // the music mixer: "MusicSoundVolume"
    float musicVolume = -4.f;                          // dB, -80 ... 20
    float sfxVolume = 0.f;                             // dB, -80 ... 20
    bool isMusicMuted = DefaultValue;
    bool isSFXMuted = DefaultValue;

    // A switch on or off: flag, mixer and store at once (the sound buttons).
    void SetMusicVolume(bool isMuted);
    void SetSFXVolume(bool isMuted);
    // A level in decibels, unless the switch is on; holds until the next frame.
    void SetMusicVolume(float musicVolume);
    void SetSFXVolume(float sfxVolume);

    void awake() override;
    void update() override;

    // 20 x log10(10^(v/20)) in 32-bit floats: v up to rounding (the fields are decibels already).
    static float SetVolumeTodB(float v);

private:
    static constexpr float _maxLevel = 0.f;    // written while a switch is off, before the level
    static constexpr float _minLevel = -80.f;  // written while a switch is on

    void InitializeSoundManager();
    void ManagerSound();
    void MixerVolume(const platform::AudioMixerRef& mixer, std::string_view name, float level);
    void MixerVolume(const platform::AudioMixerRef& mixer, std::string_view name, bool isMuted);
    void SaveMusicMute();
    void SaveSFXMute();
    platform::AudioMixer& mixer() const;
    platform::PrefsStore& prefs() const;
};

}  // namespace game
