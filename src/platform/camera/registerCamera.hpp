#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (CameraRig).
void registerCamera(platform::Registry& r);

}  // namespace platform
