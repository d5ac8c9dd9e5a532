#pragma once
// Collider: the shape of a scene object in the physics world, the common base
// of BoxCollider2D and CircleCollider2D (registered as the abstract "Collider").
//
// A collider joins the body of the nearest Rigidbody2D on its object or above
// it (a child's collider sits on its parent's body at the child's offset); with
// none, it makes a static body of its own. The object's layer decides what it
// touches (the scene's collision matrix), its transform's scale applies to its
// size. A trigger (isTrigger) reports entries and exits and pushes nothing.
// Disabling the component, or deactivating its object, takes it out of the
// simulation: overlapping triggers are told of the exit at once.
#include "platform/math/Vec.hpp"
#include "platform/physics/BodyState.hpp"
#include "platform/physics/PhysicsFields.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>

class b2Fixture;
class b2Shape;

namespace platform {

class PhysicsWorld;
class Registry;
class Rigidbody2D;

// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min{}, max{};
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    Vec2 extents() const { return size() * 0.5f; }
};

class Collider : public Component {
public:
    // Negative densities, frictions and restitutions count as 0.
    bool isTrigger() const { return isTrigger_; }
    // Switching re-creates the shape: current contacts end and begin again as the new kind.
    void setTrigger(bool trigger);
    float density() const { return density_.value; }  // kg/m², with the area it gives the body its mass
    void setDensity(float kgPerSquareMetre);
    float friction() const { return friction_.value; }  // Coulomb coefficient, usually 0 to 1
    void setFriction(float friction);
    float restitution() const { return restitution_.value; }  // bounciness, 0 = none
    void setRestitution(float restitution);
    Vec2 offset() const { return offset_; }  // centre, in the object's own space
    void setOffset(Vec2 offset);
    // One-way: held only from its upper side (set by a OneWayPlatform on the object).
    bool oneWay() const { return oneWay_; }
    void setOneWay(bool oneWay) { oneWay_ = oneWay; }

    // The world box around the shape, from the object's current transform. Also
    // when the collider is disabled.
    Bounds2D bounds() const;
    // The body the collider is on, when that belongs to a Rigidbody2D.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // Taking part in the simulation (enabled on an active object, its body enabled).
    bool inSimulation() const;
    b2Fixture* box2dFixture() const { return fixture_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType(Registry& r);

protected:
    // The shape in the object's own space, before scale and offset.
    struct LocalShape {
        bool circle = false;
        Vec2 size{};       // box: width, height
        float radius = 0;  // circle
        Vec2 chamfer{};    // box: each corner cut off this far across and up
    };
    virtual LocalShape localShape() const = 0;
    // Subclasses call this after changing their size.
    void refreshShape();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // The shape as Box2D holds it, in the frame of the body it is on.
    struct BodyShape {
        bool circle = false;
        Vec2 center{};
        Vec2 halfSize{};
        float angle = 0;  // radians
        float radius = 0;
        Vec2 chamfer{};  // box
        bool nearly(const BodyShape& o) const;
    };

    void attach();
    void detach();
    void orphan();  // the world went away (scene unload) and took the fixture with it
    // In a frame at this world position and angle (radians); the world's own for bounds.
    BodyShape shapeIn(Vec2 frameAt, float frameAngle) const;
    BodyShape shapeOn(const SceneObject& bodyObject) const;
    static void writeShape(const BodyShape& s, b2Shape& target);
    void resetMass();

    bool isTrigger_ = false;
    bool oneWay_ = false;
    NonNegative density_{1.f};
    NonNegative friction_{0.2f};
    NonNegative restitution_{0.f};
    Vec2 offset_{};

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    BodyState ownBody_;  // with no Rigidbody2D: a static body of its own
    BodyShape shape_;
    uint32_t seenChange_ = 0;  // on a parent's body: own transform changes seen
};

}  // namespace platform
