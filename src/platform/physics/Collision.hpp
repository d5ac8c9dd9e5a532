#pragma once
// What a component is told when one of its object's solid colliders starts
// touching another solid collider (onCollisionEnter). Both objects get one,
// each seen from its own side.
#include "platform/math/Vec.hpp"

namespace platform {

class Collider;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;        // the receiving object's collider
    Collider* otherCollider = nullptr;   // the collider it touched
    SceneObject* otherObject = nullptr;  // the object of otherCollider
    Vec2 relativeVelocity{};             // m/s: this body's velocity minus the other's, at the point, as contact began
    Vec2 normal{};                       // unit vector from the other collider towards this one
    Vec2 point{};                        // world position of the contact (the middle of two contact points)
};

}  // namespace platform
