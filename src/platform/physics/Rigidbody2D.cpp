/*
 * Keeps a component's stored settings and a Box2D body in agreement. The body is made on first
 * need by ensureBody, from the fields as they stand then; later changes to a setting are stored in
 * the field and passed on if a body exists. Body calls that recompute the mass are followed by
 * applyMass, which puts a set mass back. Velocity and position changes made here are also reported
 * to the world. Disabling keeps the body but switches it off, and onDestroy hands it to the world
 * for destruction.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// Dynamic leaves the switch, and so does a number outside the enum, so both end as b2_dynamicBody.
b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Returns the existing body at once, so callers need not check first. state_ gets its object and
// component pointers before createBody, which receives it together with the definition.
b2Body* Rigidbody2D::ensureBody() {
    if (state_.body) return state_.body;
    world_ = &PhysicsWorld::of(*this);
    const Transform& t = transform();
    const Vec3 p = t.position();
    b2BodyDef def;
    def.type = toBox2d(bodyType_);
    def.position.Set(p.x, p.y);
    // The transform's rotation is in degrees and Box2D takes radians: 90 becomes about 1.571.
    def.angle = t.rotation() * kDegToRad;
    // A static body starts with velocity 0 even if velocity_ holds something else.
    if (bodyType_ != BodyType::Static) def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.linearDamping = linearDamping_.value;
    // A body made while the component is inactive starts disabled; onEnable switches it on.
    def.enabled = isActiveAndEnabled();
    state_.object = &object();
    state_.rigidbody = this;
    return world_->createBody(state_, def);
}

void Rigidbody2D::onEnable() {
    b2Body* body = ensureBody();
    if (!body->IsEnabled()) body->SetEnabled(true);
    adoptColliders(object());
}

void Rigidbody2D::onDisable() {
    b2Body* body = state_.body;
    if (!body || !body->IsEnabled()) return;
    // Box2D destroys the body's contacts inside SetEnabled(false) and reports their end during
    // that call, so it runs within endingNow.
    world_->contacts().endingNow([&] { body->SetEnabled(false); });
    for (std::size_t i = 0; i < colliders_.size(); ++i) world_->contacts().flushHeld(*colliders_[i]);
}

// Colliders are detached while the body still exists. The loop relies on detach() taking the
// collider out of colliders_. world_ is null if no body was ever made, or after orphan().
void Rigidbody2D::onDestroy() {
    // The colliders have normally left with their own onDisable already.
    while (!colliders_.empty()) colliders_.back()->detach();
    if (world_) world_->destroyBody(state_);
}

// Lets go of the body without destroying it: with world_ null, a later onDestroy makes no
// destroyBody call.
void Rigidbody2D::orphan() {
    for (Collider* c : colliders_) c->orphan();
    colliders_.clear();
    state_ = {};
    world_ = nullptr;
}

// A Rigidbody2D added after its colliders (or enabled again below a moved
// subtree) takes over those that sit on another body.
void Rigidbody2D::adoptColliders(SceneObject& o) {
    for (std::size_t i = 0; i < o.components().size(); ++i)
        if (auto* c = dynamic_cast<Collider*>(o.components()[i].get());
            c && c->box2dFixture() && c->rigidbody_ != this) {
            // The collider still has a fixture elsewhere, so it must leave that before it attaches
            // again.
            c->detach();
            c->attach();
        }
    // A child with its own Rigidbody2D ends the descent, for everything below it too.
    for (SceneObject* child : o.children())
        if (!child->getComponent<Rigidbody2D>()) adoptColliders(*child);
}

// Replaces the mass Box2D computed with the set one; a mass_ of 0 leaves the computed one alone.
// With a computed mass of 2, inertia 0.5 and a set mass of 6, the inertia becomes 0.5 × 6 / 2 =
// 1.5.
void Rigidbody2D::applyMass() {
    b2Body* body = state_.body;
    if (!body || body->GetType() != b2_dynamicBody || mass_.value <= 0) return;
    b2MassData md;
    body->GetMassData(&md);
    // The set mass with the shape's distribution: inertia scales with it.
    if (md.mass > 0) md.I *= mass_.value / md.mass;
    md.mass = mass_.value;
    body->SetMassData(&md);
}

void Rigidbody2D::setBodyType(BodyType type) {
    bodyType_ = type;
    b2Body* body = state_.body;
    // Without a body the stored type is enough, as ensureBody reads it later.
    if (!body || body->GetType() == toBox2d(type)) return;
    world_->contacts().endingForNow([&] {
        body->SetType(toBox2d(type));
        // Box2D pairs the dropped contacts again only at the end of the next step;
        // a transform set in place makes it look for them at its start, so the
        // step after the switch already sees them.
        body->SetTransform(body->GetPosition(), body->GetAngle());
    });
    world_->typeChanged(state_);
    // SetType recomputes the mass from the fixtures, which drops a set mass.
    applyMass();
    // Box2D zeroes the velocity on a switch to static, so the field is read back from the body.
    const b2Vec2 v = body->GetLinearVelocity();
    velocity_ = {v.x, v.y};
    world_->velocityShown(state_);
}

Vec2 Rigidbody2D::velocity() const {
    if (!state_.body) return velocity_;
    const b2Vec2 v = state_.body->GetLinearVelocity();
    return {v.x, v.y};
}

// Ignored for a static body, leaving velocity_ as it was. Before the body exists the value is kept
// and becomes its starting velocity.
void Rigidbody2D::setVelocity(Vec2 v) {
    if (bodyType_ == BodyType::Static) return;
    velocity_ = v;
    if (!state_.body) return;
    state_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    world_->velocityShown(state_);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    b2Body* body = state_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Without a body the impulse is dropped, not saved. The last argument wakes a sleeping body;
    // an impulse of 6 on a mass of 2 adds 3 m/s.
    body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    const b2Vec2 v = body->GetLinearVelocity();
    velocity_ = {v.x, v.y};
    world_->velocityShown(state_);
}

Vec2 Rigidbody2D::position() const {
    if (state_.body) {
        const b2Vec2 p = state_.body->GetPosition();
        return {p.x, p.y};
    }
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
    Transform& t = transform();
    const Vec3 now = t.position();
    b2Body* body = state_.body;
    if (!body) return t.setPosition({p.x, p.y, now.z});
    body->SetTransform(b2Vec2(p.x, p.y), body->GetAngle());
    // SetTransform does not wake a sleeping body, which would otherwise hang at its new place
    // without falling.
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    // The body has no z, so the transform keeps the one it had.
    t.writeBack({p.x, p.y, now.z}, t.rotation());
    world_->agreed(state_);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (state_.body) state_.body->SetGravityScale(scale);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!state_.body) return;
    state_.body->SetFixedRotation(fixed);  // resets the mass data
    applyMass();
}

void Rigidbody2D::setLinearDamping(float perSecond) {
    linearDamping_.value = std::max(perSecond, 0.f);
    if (state_.body) state_.body->SetLinearDamping(linearDamping_.value);
}

float Rigidbody2D::mass() const {
    if (mass_.value > 0) return mass_.value;
    return state_.body ? state_.body->GetMass() : 0.f;
}

void Rigidbody2D::setMass(float kg) {
    mass_.value = std::max(kg, 0.f);
    b2Body* body = state_.body;
    if (!body) return;
    // Recomputing first gives applyMass the fixtures' own mass and inertia to scale from. It also
    // makes 0 work: applyMass then returns early and the computed mass stays.
    body->ResetMassData();
    applyMass();
}

void Rigidbody2D::registerType(Registry& r) {
    // The names follow the enum's values 0, 1 and 2.
    r.enumeration<BodyType>("BodyType", {"Dynamic", "Kinematic", "Static"});
    r.component<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .field("linearDamping", &Rigidbody2D::linearDamping_)
        .field("mass", &Rigidbody2D::mass_)
        .field("velocity", &Rigidbody2D::velocity_);
}

}  // namespace platform

PLATFORM_REGISTER(Rigidbody2D) { platform::Rigidbody2D::registerType(r); }
