#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (AudioListener, AudioSource).
void registerAudio(platform::Registry& r);

}  // namespace platform
