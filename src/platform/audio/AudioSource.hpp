#pragma once
// AudioSource: plays a clip from assets/sounds/ through a mixer group.
//
//   clip         "jump", "jump.wav" or "music_level.ogg" (the extension may be left out)
//   group        Music, Sfx or Ui: which volume parameter applies
//   volume       0..1, multiplies the group's level
//   loop         Play() repeats until Stop()
//   playOnAwake  Play() whenever the source becomes enabled
//
// Disabling the source or its object stops what it plays.
#include "platform/audio/AudioGroup.hpp"
#include "platform/audio/ClipName.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string>

namespace platform {

class AudioMixer;

class AudioSource : public Component {
public:
    ClipName clip;
    AudioGroup group = AudioGroup::Sfx;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;

    // Bindable. Play restarts the clip; PlayOneShot adds a copy that plays once
    // over whatever already plays; Stop ends both.
    void Play();
    void PlayOneShot();
    void Stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

private:
    AudioMixer& mixer() const;
    bool canPlay() const;

    uint32_t voice_ = 0;  // the clip started by Play
};

}  // namespace platform
