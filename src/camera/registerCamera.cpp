#include "camera/registerCamera.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(Cam);
PLATFORM_REGISTERED(CamScript);
PLATFORM_REGISTERED(FollowObject);
PLATFORM_REGISTERED(Parallaxe);

namespace game {

void registerCamera(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(Cam, r);
    PLATFORM_CALL_REGISTER(CamScript, r);
    PLATFORM_CALL_REGISTER(FollowObject, r);
    PLATFORM_CALL_REGISTER(Parallaxe, r);
}

}  // namespace game
