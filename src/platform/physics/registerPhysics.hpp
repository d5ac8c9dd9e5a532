#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (BoxCollider2D, CircleCollider2D, Collider, PhysicsSettings, Rigidbody2D).
void registerPhysics(platform::Registry& r);

}  // namespace platform
