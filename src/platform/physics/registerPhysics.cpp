#include "platform/physics/registerPhysics.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(BoxCollider2D);
PLATFORM_REGISTERED(CircleCollider2D);
PLATFORM_REGISTERED(Collider);
PLATFORM_REGISTERED(OneWayPlatform);
PLATFORM_REGISTERED(PhysicsSettings);
PLATFORM_REGISTERED(Rigidbody2D);

namespace platform {

void registerPhysics(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(BoxCollider2D, r);
    PLATFORM_CALL_REGISTER(CircleCollider2D, r);
    PLATFORM_CALL_REGISTER(Collider, r);
    PLATFORM_CALL_REGISTER(OneWayPlatform, r);
    PLATFORM_CALL_REGISTER(PhysicsSettings, r);
    PLATFORM_CALL_REGISTER(Rigidbody2D, r);
}

}  // namespace platform
