#include "audio/registerAudio.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(AudioMixerVolume);
PLATFORM_REGISTERED(ButtonSoundManager);
PLATFORM_REGISTERED(ButtonSoundMusic);
PLATFORM_REGISTERED(ButtonSoundSFX);

namespace game {

void registerAudio(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(AudioMixerVolume, r);
    PLATFORM_CALL_REGISTER(ButtonSoundManager, r);
    PLATFORM_CALL_REGISTER(ButtonSoundMusic, r);
    PLATFORM_CALL_REGISTER(ButtonSoundSFX, r);
}

}  // namespace game
