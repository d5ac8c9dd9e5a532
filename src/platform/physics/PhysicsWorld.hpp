#pragma once
// PhysicsWorld: the Box2D world of one scene (scene.service<PhysicsWorld>()).
//
// Gravity and the layer collision matrix come from the scene file's
// "settings": {"physics": {...}} (see PhysicsSettings). Each physics step, after
// every fixedUpdate:
//   1. bodies whose transforms were set since the last step are moved there;
//   2. b2World::Step over the runtime's fixed step length;
//   3. body positions and rotations are written back to the transforms;
//   4. the contacts Box2D reported are delivered: trigger enter and exit and
//      collision enter, to the components of both colliders' objects.
// Nothing of this allocates once the buffers have reached their working size.
#include "platform/math/Vec.hpp"
#include "platform/physics/BodyState.hpp"
#include "platform/physics/ContactBuffer.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/PhysicsSettings.hpp"
#include "platform/scene/SceneService.hpp"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class Component;
class Rigidbody2D;
class Scene;
class Transform;

class PhysicsWorld : public SceneService {
public:
    static constexpr int32_t kVelocityIterations = 8;
    static constexpr int32_t kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the component's scene.
    static PhysicsWorld& of(const Component& component);

    void physicsStep(Scene& scene, double dt) override;

    Vec2 gravity() const;
    void setGravity(Vec2 metresPerSecondSquared);
    bool layersCollide(int layerA, int layerB) const;
    // Affects contacts that begin afterwards.
    void setLayersCollide(int layerA, int layerB, bool collide);

    // A collider on one of the mask's layers that overlaps the circle (triggers
    // included), or null. Colliders out of the simulation are never found.
    Collider* overlapCircle(Vec2 center, float radius, uint32_t layerMask = LayerMask::kEverything);
    // Every such collider, into `out` (cleared first; no allocation once it has
    // the capacity). Returns the count.
    std::size_t overlapCircleAll(Vec2 center, float radius, uint32_t layerMask, std::vector<Collider*>& out);

    b2World& box2d() { return world_; }
    std::size_t bodyCount() const { return bodies_.size() - holes_; }

private:
    friend class Collider;
    friend class Rigidbody2D;

    // What the step loops read, packed so that they touch little else: the
    // transform only when a followed transform changed, the body only if it can move.
    struct Tracked {
        b2Body* body = nullptr;
        Transform* transform = nullptr;
        BodyState* state = nullptr;
        uint32_t seenChange = 0;  // the transform's change count when body and transform last agreed
        bool moves = false;       // a Rigidbody2D's body that is not static
        b2Vec2 position{0, 0};    // as last written to the transform
        float angle = 0;          // radians, as last written to the transform
        float z = 0;              // the transform's world z, unchanged by the simulation
        b2Vec2 velocity{0, 0};    // as last given to the Rigidbody2D
    };

    b2Body* createBody(BodyState& state, b2BodyDef def);
    void destroyBody(BodyState& state);
    // Body and transform agree now (the body was just put where the transform says).
    void agreed(const BodyState& state);
    void typeChanged(const BodyState& state);
    // The Rigidbody2D was just given the body's velocity.
    void velocityShown(const BodyState& state) { bodies_[state.slot].velocity = state.body->GetLinearVelocity(); }
    void watchChildCollider(Collider& c) { childColliders_.push_back(&c); }
    void unwatchChildCollider(Collider& c);
    ContactBuffer& contacts() { return contacts_; }

    void closeHoles();
    void listMovers();
    void syncMovedTransforms();
    void teleport(Tracked& t);
    void writeBack();

    Scene& scene_;
    ContactBuffer contacts_;  // declared before world_, which points at it
    b2World world_;
    std::vector<Tracked> bodies_;            // creation order: parents before children; holes have no body
    std::size_t holes_ = 0;                  // removed since the last step
    std::vector<uint32_t> movers_;           // the slots that move, in table order
    bool moversStale_ = false;               // a body came, went or changed its type
    uint64_t seenFollowedChanges_ = ~uint64_t{0};  // Transform::followedChanges() at the last look
    std::vector<Collider*> childColliders_;  // colliders on a parent's body
};

}  // namespace platform
