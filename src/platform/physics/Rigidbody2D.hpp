#pragma once
// Rigidbody2D: puts its object under the physics simulation. The colliders on
// the object and on children without a Rigidbody2D of their own make up its
// shape and, with their density, its mass.
//
// The transform and the body are kept in step: after each physics step the
// body's position and rotation are written to the transform; setting the
// transform (or a parent's) between steps moves the body there before the next
// one (a teleport: the velocity is kept). Disabling the component, or
// deactivating the object, takes the body and its colliders out of the
// simulation until enabled again.
#include "platform/math/Vec.hpp"
#include "platform/physics/BodyState.hpp"
#include "platform/physics/PhysicsFields.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class PhysicsWorld;
class Registry;

// Registered as "BodyType".
enum class BodyType : int32_t {
    Dynamic = 0,    // moved by the simulation: gravity, contacts, impulses
    Kinematic = 1,  // moved only by its velocity; pushes dynamic bodies, is not pushed
    Static = 2,     // does not move
};

class Rigidbody2D : public Component {
public:
    BodyType bodyType() const { return bodyType_; }
    // Static stops the body where it stands (velocity 0); Dynamic lets gravity act
    // again. Colliders that keep touching through the switch report nothing new.
    void setBodyType(BodyType type);

    Vec2 velocity() const;  // m/s
    void setVelocity(Vec2 metresPerSecond);
    // Changes the velocity at once by impulse ÷ mass (dynamic bodies only).
    void addImpulse(Vec2 newtonSeconds);
    Vec2 position() const;  // m, world
    // Moves body and transform at once, keeping the velocity.
    void setPosition(Vec2 world);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    float linearDamping() const { return linearDamping_.value; }  // 1/s
    void setLinearDamping(float perSecond);
    // kg: the set mass, or (when none is set) the colliders' density × area.
    // A body that is not dynamic reports the set mass or 0.
    float mass() const;
    // kg; 0 goes back to the mass from the colliders.
    void setMass(float kg);

    const std::vector<Collider*>& colliders() const { return colliders_; }
    b2Body* box2dBody() const { return state_.body; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType(Registry& r);

private:
    friend class Collider;
    friend class PhysicsWorld;

    // Created on first need: a collider listed before this component asks for it.
    b2Body* ensureBody();
    void applyMass();
    void adoptColliders(SceneObject& o);
    void orphan();

    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1.f;
    bool fixedRotation_ = false;
    NonNegative linearDamping_{0.f};
    NonNegative mass_{0.f};  // 0: from the colliders
    Vec2 velocity_{};        // initial velocity from data; the current one after every step (dumps)

    PhysicsWorld* world_ = nullptr;
    BodyState state_;
    std::vector<Collider*> colliders_;
};

}  // namespace platform
