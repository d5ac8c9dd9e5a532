#include "platform/camera/registerCamera.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(CameraRig);

namespace platform {

void registerCamera(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(CameraRig, r);
}

}  // namespace platform
