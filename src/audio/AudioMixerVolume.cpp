#include "audio/AudioMixerVolume.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <cmath>

namespace game {
using namespace platform;

AudioMixer& AudioMixerVolume::mixer() const { return runtime().service<AudioMixer>(); }
PrefsStore& AudioMixerVolume::prefs() const { return runtime().prefs(); }

float AudioMixerVolume::SetVolumeTodB(float v) { return 20.f * std::log10(std::pow(10.f, v / 20.f)); }

void AudioMixerVolume::awake() {
    InitializeSoundManager();
    // Sounds that start during this scene's creation (the music plays on awake)
    // start at the stored switches' levels, not at whatever the last scene left
    // for one frame. Mixers only: the store is written by the frame step.
    MixerVolume(soundManagerMixer, MusicVolume, isMusicMuted ? _minLevel : SetVolumeTodB(musicVolume));
    const float effects = isSFXMuted ? _minLevel : SetVolumeTodB(sfxVolume);
    MixerVolume(mmSoundManagerAudioMixer, SFXVolume, effects);
    MixerVolume(mmSoundManagerAudioMixer, UIVolume, effects);
}

void AudioMixerVolume::update() {
    ManagerSound();
    SetMusicVolume(musicVolume);
    SetSFXVolume(sfxVolume);
}

void AudioMixerVolume::InitializeSoundManager() {
    isMusicMuted = prefs().hasKey(MUSIC_MUTE) ? prefs().getInt(MUSIC_MUTE) != 0 : DefaultValue;
    isSFXMuted = prefs().hasKey(SFX_MUTE) ? prefs().getInt(SFX_MUTE) != 0 : DefaultValue;
}

void AudioMixerVolume::ManagerSound() {
    SetMusicVolume(prefs().getInt(MUSIC_MUTE) != 0);
    SetSFXVolume(prefs().getInt(SFX_MUTE) != 0);
}

void AudioMixerVolume::SetMusicVolume(bool isMuted) {
    isMusicMuted = isMuted;
    MixerVolume(soundManagerMixer, MusicVolume, isMuted);
    SaveMusicMute();
}

void AudioMixerVolume::SetSFXVolume(bool isMuted) {
    isSFXMuted = isMuted;
    MixerVolume(mmSoundManagerAudioMixer, SFXVolume, isMuted);
    MixerVolume(mmSoundManagerAudioMixer, UIVolume, isSFXMuted);
    SaveSFXMute();
}

void AudioMixerVolume::SetMusicVolume(float v) {
    if (isMusicMuted) return;
    MixerVolume(soundManagerMixer, MusicVolume, SetVolumeTodB(v));
}

void AudioMixerVolume::SetSFXVolume(float v) {
    if (isSFXMuted) return;
    const float d = SetVolumeTodB(v);
    MixerVolume(mmSoundManagerAudioMixer, SFXVolume, d);
    MixerVolume(mmSoundManagerAudioMixer, UIVolume, d);
}

void AudioMixerVolume::MixerVolume(const AudioMixerRef& m, std::string_view name, float level) {
    mixer().setFloat(m, name, level);
}

void AudioMixerVolume::MixerVolume(const AudioMixerRef& m, std::string_view name, bool isMuted) {
    mixer().setFloat(m, name, isMuted ? _minLevel : _maxLevel);
}

// Any non-zero value reads as muted; this component only ever writes 0 or 1.
void AudioMixerVolume::SaveMusicMute() { prefs().setInt(MUSIC_MUTE, isMusicMuted ? 1 : 0); }
void AudioMixerVolume::SaveSFXMute() { prefs().setInt(SFX_MUTE, isSFXMuted ? 1 : 0); }

}  // namespace game

PLATFORM_REGISTER(AudioMixerVolume) {
    using game::AudioMixerVolume;
    r.component<AudioMixerVolume>("AudioMixerVolume")
        .required("mmSoundManagerAudioMixer", &AudioMixerVolume::mmSoundManagerAudioMixer)
        .required("soundManagerMixer", &AudioMixerVolume::soundManagerMixer)
        .field("musicVolume", &AudioMixerVolume::musicVolume)
        .within(-80, 20)
        .field("sfxVolume", &AudioMixerVolume::sfxVolume)
        .within(-80, 20)
        // Read from the store at creation and every frame; listed so that a dump shows them.
        .field("isMusicMuted", &AudioMixerVolume::isMusicMuted)
        .field("isSFXMuted", &AudioMixerVolume::isSFXMuted)
        .method("SetMusicVolume", static_cast<void (AudioMixerVolume::*)(bool)>(&AudioMixerVolume::SetMusicVolume))
        .method("SetSFXVolume", static_cast<void (AudioMixerVolume::*)(bool)>(&AudioMixerVolume::SetSFXVolume));
}
