#pragma once
// A Box2D body that follows a scene object's transform: the body of a
// Rigidbody2D, or the static body of a collider that has none above it.
#include <cstdint>

class b2Body;

namespace platform {

class SceneObject;
class Rigidbody2D;
class Collider;

struct BodyState {
    b2Body* body = nullptr;
    SceneObject* object = nullptr;     // whose transform the body follows
    Rigidbody2D* rigidbody = nullptr;  // the owner, or
    Collider* collider = nullptr;      // the collider that owns a static body of its own
    uint32_t slot = 0;                 // in the world's table of bodies
};

}  // namespace platform
