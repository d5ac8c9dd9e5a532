#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (AudioMixerVolume, ButtonSoundManager, ButtonSoundMusic, ButtonSoundSFX).
void registerAudio(platform::Registry& r);

}  // namespace game
