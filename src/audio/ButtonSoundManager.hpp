#pragma once
// Connects the four sound-switch buttons to the scene's AudioMixerVolume: the
// "on" buttons mute (they show while the sound is on), the "off" buttons unmute.
// The swap of the buttons' look is the designer's own click presentation.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"

namespace game {

class AudioMixerVolume;

class ButtonSoundManager : public platform::Component {
public:
    platform::Ref<AudioMixerVolume> audioMixerVolume;  // the first one found in the scene
    platform::Ref<platform::Button> musicButtonOn;     // a click mutes the music
    platform::Ref<platform::Button> musicButtonOff;    // a click unmutes the music
    platform::Ref<platform::Button> sfxButtonOn;       // a click mutes effects and interface sounds
    platform::Ref<platform::Button> sfxButtonOff;      // a click unmutes them

    void awake() override;
    void start() override;
};

}  // namespace game
