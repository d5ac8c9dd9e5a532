/*
 * Keeps a scene's Box2D bodies and its transforms in agreement around each step. Every body has a
 * Tracked entry in bodies_, found through its BodyState's slot, that remembers the last agreed
 * pose; comparing against it shows which side moved. Changed transforms are pushed into Box2D
 * before the step, moved bodies are copied back after it, and only then are contacts delivered.
 * Destroyed bodies leave holes that are closed at the start of the next step. Components that
 * outlive the world are handed to a runtime service, which enables them again in the next scene.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include "platform/log/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/OneWayPlatform.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/RuntimeService.hpp"
#include "platform/scene/Ref.hpp"

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

// Objects that survive a scene load keep their components, but their bodies
// went with the old scene's world: they join the new one once it is built.
class SurvivorPhysics : public RuntimeService {
public:
    explicit SurvivorPhysics(Runtime&) {}
    void sceneLoaded(Runtime&) override {
        // A reference that yields null, an inactive component and one that already has its body
        // are passed over. Bodies go before colliders, and a collider that has gained a fixture by
        // then is not enabled twice.
        for (auto& r : bodies)
            if (Rigidbody2D* rb = r.get(); rb && rb->isActiveAndEnabled() && !rb->box2dBody()) rb->onEnable();
        for (auto& r : colliders)
            if (Collider* c = r.get(); c && c->isActiveAndEnabled() && !c->box2dFixture()) c->onEnable();
        bodies.clear();
        colliders.clear();
    }
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<Collider>> colliders;
};

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Box2D query callback for the circle overlap: the broad phase finds candidates
// by box, b2TestOverlap decides on the exact shapes (polygons include Box2D's
// 0.01 m skin).
class CircleQuery : public b2QueryCallback {
public:
    // The circle shape stays at its local origin, so at_.p alone is its centre. A null `all` asks
    // for just the first hit.
    CircleQuery(Vec2 center, float radius, uint32_t mask, std::vector<Collider*>* all)
        : mask_(mask), all_(all), at_(b2Vec2(center.x, center.y), b2Rot(0.f)) {
        circle_.m_radius = radius;
    }
    b2AABB box() const {
        const b2Vec2 r(circle_.m_radius, circle_.m_radius);
        return {at_.p - r, at_.p + r};
    }
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = colliderOf(f);
        // Returning true tells Box2D to go on to the next candidate; it does not mean a hit.
        if (!c || !LayerMask{mask_}.contains(c->object().layer())) return true;
        if (!b2TestOverlap(&circle_, 0, f->GetShape(), 0, at_, f->GetBody()->GetTransform())) return true;
        // The circle's centre is what must be above the surface, not its lowest point: a probe
        // centred well below the top finds nothing even where its rim overlaps.
        if (c->oneWay() && !OneWayPlatform::above(*f, at_.p.x, at_.p.y)) return true;
        if (!all_) {
            found = c;
            return false;  // the first one answers the question
        }
        all_->push_back(c);
        return true;
    }
    Collider* found = nullptr;

private:
    uint32_t mask_;
    std::vector<Collider*>* all_;
    b2Transform at_;
    b2CircleShape circle_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), world_(b2Vec2(0.f, -9.81f)) {
    std::vector<std::string> errors;
    const PhysicsSettings settings = PhysicsSettings::read(scene.settings(), scene.runtime().assets().layers(),
                                                           "scene '" + scene.name() + "'", errors);
    // Bad settings do not stop the world from being built: the problems are logged and the
    // readable values are used.
    for (const auto& e : errors) Log::error(e);
    world_.SetGravity(b2Vec2(settings.gravity.x, settings.gravity.y));
    contacts_.layers = settings.layers;
    world_.SetContactListener(&contacts_);
    world_.SetContactFilter(&contacts_);
    bodies_.reserve(256);
    movers_.reserve(256);
    childColliders_.reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
    // What is still here belongs to objects that survive into the next scene.
    if (!bodies_.empty()) {
        auto& survivors = scene_.runtime().service<SurvivorPhysics>();
        // The states are gathered first, so that orphan() is not called while bodies_ is being
        // walked. Entries without a body are holes and have no state.
        std::vector<BodyState*> left;
        for (const Tracked& t : bodies_)
            if (t.body) left.push_back(t.state);
        for (BodyState* s : left) {
            if (Rigidbody2D* rb = s->rigidbody) {
                survivors.bodies.emplace_back(rb);
                // A Rigidbody2D's colliders share its one entry in bodies_, so they have to be
                // handed over along with it.
                for (Collider* c : rb->colliders()) survivors.colliders.emplace_back(c);
                rb->orphan();
            } else if (s->collider) {
                survivors.colliders.emplace_back(s->collider);
                s->collider->orphan();
            }
        }
    }
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::of(const Component& component) { return component.scene().service<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) { world_.SetGravity(b2Vec2(g.x, g.y)); }

bool PhysicsWorld::layersCollide(int a, int b) const { return contacts_.layers.collide(a, b); }

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) { contacts_.layers.set(a, b, collide); }

Collider* PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    CircleQuery q(center, radius, layerMask, nullptr);
    world_.QueryAABB(&q, q.box());
    return q.found;
}

std::size_t PhysicsWorld::overlapCircleAll(Vec2 center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
    out.clear();
    CircleQuery q(center, radius, layerMask, &out);
    world_.QueryAABB(&q, q.box());
    return out.size();
}

// Box2D keeps the address of `state` as user data and the table keeps it too, so the state must
// stay where it is until destroyBody.
b2Body* PhysicsWorld::createBody(BodyState& state, b2BodyDef def) {
    def.userData.pointer = reinterpret_cast<uintptr_t>(&state);
    state.body = world_.CreateBody(&def);
    state.slot = static_cast<uint32_t>(bodies_.size());
    Tracked t;
    t.body = state.body;
    t.transform = &state.object->transform();
    t.state = &state;
    // Body and transform start out in agreement, so the next step does not take the current count
    // for a move.
    t.seenChange = t.transform->changeCount();
    t.moves = state.rigidbody && def.type != b2_staticBody;
    t.position = def.position;
    t.angle = def.angle;
    t.z = t.transform->position().z;
    t.velocity = def.linearVelocity;
    t.transform->markFollowed();
    bodies_.push_back(t);
    if (t.moves) moversStale_ = true;
    return state.body;
}

void PhysicsWorld::destroyBody(BodyState& state) {
    if (!state.body) return;
    b2Body* body = state.body;
    // Cleared before Box2D is called, because the trigger exits are delivered inside this
    // function: a handler that leads back here for the same state returns at the check above.
    state.body = nullptr;
    // A hole, closed before the next step: removing stays O(1), so that a pickup
    // or a scene unload does not renumber every body after it.
    if (bodies_[state.slot].moves) moversStale_ = true;
    // The other slots stay valid: with five entries, destroying slot 2 leaves slots 3 and 4 where
    // they are, and bodyCount() gives 5 - 1 = 4.
    bodies_[state.slot] = Tracked{};
    ++holes_;
    contacts_.endingNow([&] { world_.DestroyBody(body); });
}

// Needs a live body, since the state's slot means nothing once the body is destroyed.
void PhysicsWorld::agreed(const BodyState& state) {
    Tracked& t = bodies_[state.slot];
    t.seenChange = t.transform->changeCount();
    t.position = t.body->GetPosition();
    t.angle = t.body->GetAngle();
    t.z = t.transform->position().z;
}

void PhysicsWorld::typeChanged(const BodyState& state) {
    bodies_[state.slot].moves = state.rigidbody && state.body->GetType() != b2_staticBody;
    moversStale_ = true;
}

void PhysicsWorld::unwatchChildCollider(Collider& c) {
    if (auto it = std::find(childColliders_.begin(), childColliders_.end(), &c); it != childColliders_.end())
        childColliders_.erase(it);
}

void PhysicsWorld::closeHoles() {
    if (holes_ == 0) return;
    holes_ = 0;
    // The order of the rest is kept, so parents still come before children. Each state then needs
    // its new slot: in [A, hole, C], C goes from 2 to 1. movers_ holds slots as well and has to be
    // rebuilt.
    std::erase_if(bodies_, [](const Tracked& t) { return t.body == nullptr; });
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i].state->slot = static_cast<uint32_t>(i);
    moversStale_ = true;
}

void PhysicsWorld::listMovers() {
    if (!moversStale_) return;
    moversStale_ = false;
    movers_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].moves) movers_.push_back(static_cast<uint32_t>(i));
}

// The order matters. Holes go first, so the table is compact when the loops run. Contacts come
// last, so that handlers see the transforms where the step left them and may change the world,
// which is not allowed inside Step.
void PhysicsWorld::physicsStep(Scene&, double dt) {
    closeHoles();
    syncMovedTransforms();
    contacts_.beginStep();
    world_.Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    contacts_.endStep();
    writeBack();
    contacts_.deliverStep();
}

void PhysicsWorld::syncMovedTransforms() {
    // Most steps no followed transform changed: the bodies' transforms, spread
    // over the heap, are then not touched at all.
    const uint64_t followed = Transform::followedChanges();
    if (followed != seenFollowedChanges_) {
        // Stored before the loop, so a change counted while bodies are being moved makes the next
        // step look again.
        seenFollowedChanges_ = followed;
        for (Tracked& t : bodies_)
            if (t.body && t.transform->changeCount() != t.seenChange) teleport(t);
    }
    // These colliders sit on a parent's body and have no Tracked entry, so their own change count
    // is compared here. A change rebuilds the shape instead of moving the body.
    for (std::size_t i = 0; i < childColliders_.size(); ++i) {
        Collider& c = *childColliders_[i];
        const uint32_t n = c.transform().changeCount();
        if (n == c.seenChange_) continue;
        c.seenChange_ = n;
        c.refreshShape();
    }
}

void PhysicsWorld::teleport(Tracked& t) {
    t.seenChange = t.transform->changeCount();
    const Vec3 p = t.transform->position();
    // The pose given to Box2D is also recorded, so writeBack() finds no difference if the step
    // leaves the body there. Transforms hold degrees and Box2D radians: 90 becomes about 1.571.
    t.position.Set(p.x, p.y);
    t.angle = t.transform->rotation() * kDegToRad;
    t.z = p.z;
    t.body->SetTransform(t.position, t.angle);
    // SetTransform does not wake a body, and a sleeping one moved into the air would hang there.
    if (t.body->GetType() == b2_dynamicBody) t.body->SetAwake(true);
    // The change may have been a scale: the shapes follow it.
    const BodyState& s = *t.state;
    if (s.rigidbody) {
        for (std::size_t i = 0; i < s.rigidbody->colliders_.size(); ++i) s.rigidbody->colliders_[i]->refreshShape();
    } else if (s.collider) {
        s.collider->refreshShape();
    }
}

void PhysicsWorld::writeBack() {
    listMovers();
    for (const uint32_t slot : movers_) {
        Tracked& t = bodies_[slot];
        if (!t.moves) continue;  // a hole left since the list was made
        const b2Body& body = *t.body;
        // A disabled body is not simulated, so its transform is left alone.
        if (!body.IsEnabled()) continue;
        const b2Vec2 v = body.GetLinearVelocity();
        // Checked apart from the pose, and before it, because the velocity can change while the
        // body stays in place, as when it is stopped by a contact.
        if (v.x != t.velocity.x || v.y != t.velocity.y) {
            t.velocity = v;
            t.state->rigidbody->velocity_ = {v.x, v.y};
        }
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        if (p.x == t.position.x && p.y == t.position.y && angle == t.angle) continue;  // asleep, or held still
        t.position = p;
        t.angle = angle;
        t.transform->writeBack({p.x, p.y, t.z}, angle * kRadToDeg);
        // Writing the pose can raise the transform's own change count. Taking the new count here
        // keeps the next step from mistaking it for a move by game code and teleporting the body.
        t.seenChange = t.transform->changeCount();
    }
}

}  // namespace platform
