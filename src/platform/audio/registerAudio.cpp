#include "platform/audio/registerAudio.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(AudioListener);
PLATFORM_REGISTERED(AudioSource);

namespace platform {

void registerAudio(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(AudioListener, r);
    PLATFORM_CALL_REGISTER(AudioSource, r);
}

}  // namespace platform
