/*
 * Builds a collider's Box2D fixture, keeps it matching the object's transform and settings, and
 * removes it again. attach() picks a body, has shapeOn() express the shape in that body's frame,
 * and creates the fixture; detach() undoes this and lets the ended contacts be reported. A
 * non-null fixture_ means attached: setters store their value first and touch Box2D only in that
 * state, so a detached collider picks the values up at its next attach(). On a Rigidbody2D's body,
 * changes that affect mass end with its applyMass().
 */
#include "platform/physics/Collider.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
// Box2D needs a shape with some extent; a zero scale shrinks it to this (m).
constexpr float kMinExtent = 1e-4f;

Vec2 rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The tolerance grows with the values: about 0.00001 near 0, but about 0.02 between two values
// near 1000.
bool close(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.f + std::fabs(a) + std::fabs(b)); }

}  // namespace

bool Collider::BodyShape::nearly(const BodyShape& o) const {
    return circle == o.circle && close(center.x, o.center.x) && close(center.y, o.center.y) &&
           close(halfSize.x, o.halfSize.x) && close(halfSize.y, o.halfSize.y) && close(angle, o.angle) &&
           close(radius, o.radius) && close(chamfer.x, o.chamfer.x) && close(chamfer.y, o.chamfer.y);
}

void Collider::writeShape(const BodyShape& s, b2Shape& target) {
    // The flag must match the real type of target, as the casts are unchecked. attach() picks the
    // type by the same flag, and refreshShape() writes into that same shape, so a collider can't
    // change kind while attached.
    if (s.circle) {
        auto& c = static_cast<b2CircleShape&>(target);
        c.m_p.Set(s.center.x, s.center.y);
        c.m_radius = std::max(s.radius, kMinExtent);
    } else {
        auto& box = static_cast<b2PolygonShape&>(target);
        const float hx = std::max(s.halfSize.x, kMinExtent), hy = std::max(s.halfSize.y, kMinExtent);
        if (s.chamfer.x <= 0 || s.chamfer.y <= 0) {
            box.SetAsBox(hx, hy, b2Vec2(s.center.x, s.center.y), s.angle);
            return;
        }
        // An octagon: each corner cut off. Against a box beside the one it stands
        // on, the cut lifts the side face above that box's top, so Box2D finds no
        // side contact there and the box slides over the seam.
        const float cx = s.chamfer.x, cy = s.chamfer.y;
        // Counter-clockwise from the lower end of the right side. With half sides 0.5 and 1 and a
        // cut of 0.1 by 0.03, the first three points are (0.5, -0.97), (0.5, 0.97) and (0.4, 1).
        // Eight points is also the most a Box2D polygon holds by default.
        const Vec2 corners[8] = {{hx, -hy + cy}, {hx, hy - cy},   {hx - cx, hy},   {-hx + cx, hy},
                                 {-hx, hy - cy}, {-hx, -hy + cy}, {-hx + cx, -hy}, {hx - cx, -hy}};
        b2Vec2 points[8];
        for (int i = 0; i < 8; ++i) {
            const Vec2 p = rotate(corners[i], s.angle);
            points[i].Set(s.center.x + p.x, s.center.y + p.y);
        }
        box.Set(points, 8);
    }
}

void Collider::onEnable() { attach(); }
void Collider::onDisable() { detach(); }
void Collider::onDestroy() { detach(); }

bool Collider::inSimulation() const { return fixture_ && fixture_->GetBody()->IsEnabled(); }

Collider::BodyShape Collider::shapeIn(Vec2 frameAt, float frameAngle) const {
    const LocalShape local = localShape();
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // A mirrored object has a negative scale, which must not turn into negative extents.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const Vec3 center = t.transformPoint({offset_.x, offset_.y, 0.f});
    BodyShape s;
    s.circle = local.circle;
    // From world space into the frame: subtract its position, then turn back by its angle. With
    // the frame at (2, 0) turned 90 degrees, a world centre of (2, 1) becomes (0, 1) and then (1,
    // 0).
    s.center = rotate(Vec2{center.x - frameAt.x, center.y - frameAt.y}, -frameAngle);
    s.angle = t.rotation() * kDegToRad - frameAngle;
    s.halfSize = {local.size.x * 0.5f * sx, local.size.y * 0.5f * sy};
    s.radius = local.radius * std::max(sx, sy);
    // At most two thirds of each half side, so the cut faces never meet.
    s.chamfer = {std::min(local.chamfer.x * sx, s.halfSize.x * (2.f / 3.f)),
                 std::min(local.chamfer.y * sy, s.halfSize.y * (2.f / 3.f))};
    if (s.chamfer.x < 1e-3f || s.chamfer.y < 1e-3f) s.chamfer = {};  // Box2D would weld points this close
    return s;
}

Collider::BodyShape Collider::shapeOn(const SceneObject& bodyObject) const {
    const Transform& bt = bodyObject.transform();
    return shapeIn(bt.position().xy(), bt.rotation() * kDegToRad);
}

void Collider::attach() {
    // Repeated calls do nothing, so a collider never holds two fixtures.
    if (fixture_ || !isActiveAndEnabled()) return;
    PhysicsWorld& world = PhysicsWorld::of(*this);
    world_ = &world;
    Rigidbody2D* rb = object().getComponentInParent<Rigidbody2D>();
    b2Body* body = nullptr;
    if (rb) {
        body = rb->ensureBody();
    } else {
        const Vec3 p = transform().position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = transform().rotation() * kDegToRad;
        ownBody_.object = &object();
        ownBody_.collider = this;
        body = world.createBody(ownBody_, def);
    }
    // The frame is that of the object the body follows: the Rigidbody2D's, which may be a parent,
    // or this one. A child's offset and relative rotation thus end up in the shape itself.
    shape_ = shapeOn(rb ? rb->object() : object());
    // Locals are enough here, because CreateFixture clones the shape it is given.
    b2PolygonShape box;
    b2CircleShape circle;
    b2Shape& shape = shape_.circle ? static_cast<b2Shape&>(circle) : box;
    writeShape(shape_, shape);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density_.value;
    def.friction = friction_.value;
    def.restitution = restitution_.value;
    def.isSensor = isTrigger_;
    // ContactBuffer gets from a fixture back to its collider through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    if (rb) {
        rigidbody_ = rb;
        rb->colliders_.push_back(this);
        // After CreateFixture, which recomputes the body's mass from its fixtures when the density
        // is above 0.
        rb->applyMass();
        if (&rb->object() != &object()) {
            // A child can move relative to the body that carries its fixture. The count is taken
            // now, so that only changes after this shape was computed stand out.
            seenChange_ = transform().changeCount();
            world.watchChildCollider(*this);
        }
    }
}

void Collider::detach() {
    // Disabling and destroying both lead here; the second call finds nothing to do.
    if (!fixture_) return;
    b2Fixture* fixture = fixture_;
    // Cleared before Box2D is touched: while the contacts end, inSimulation() is already false and
    // a nested detach() returns at once.
    fixture_ = nullptr;
    if (Rigidbody2D* rb = rigidbody_) {
        rigidbody_ = nullptr;
        std::erase(rb->colliders_, this);
        world_->unwatchChildCollider(*this);
        b2Body* body = fixture->GetBody();
        // DestroyFixture calls EndContact for each touching contact before it returns. It also
        // recomputes the body's mass, so applyMass() has to come after it.
        world_->contacts().endingNow([&] {
            body->DestroyFixture(fixture);
            rb->applyMass();
        });
    } else {
        world_->destroyBody(ownBody_);
    }
    // Exits held back earlier for this collider go out now instead of waiting for the next step.
    world_->contacts().flushHeld(*this);
}

// Only forgets pointers. The Box2D objects are already gone, so detach() would use freed memory
// here.
void Collider::orphan() {
    fixture_ = nullptr;
    rigidbody_ = nullptr;
    ownBody_ = {};
    world_ = nullptr;
}

void Collider::refreshShape() {
    if (!fixture_) return;
    const BodyShape s = shapeOn(rigidbody_ ? rigidbody_->object() : object());
    // shape_ stays at what was last written to Box2D, so changes too small to count alone add up
    // until they pass the tolerance.
    if (s.nearly(shape_)) return;
    shape_ = s;
    writeShape(s, *fixture_->GetShape());
    // Changed in place, so current contacts carry on; the broad phase learns the
    // new extent through a transform set to where the body already is.
    b2Body* body = fixture_->GetBody();
    resetMass();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

void Collider::resetMass() {
    // A static body of the collider's own has no mass to recompute.
    if (!rigidbody_ || !fixture_) return;
    fixture_->GetBody()->ResetMassData();
    rigidbody_->applyMass();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // Set before re-attaching, because attach() reads it for the new fixture.
    isTrigger_ = trigger;
    if (fixture_) {
        detach();
        attach();
    }
}

void Collider::setDensity(float d) {
    density_.value = std::max(d, 0.f);
    if (!fixture_) return;
    // Box2D leaves the body's mass alone on a density change until ResetMassData, which
    // resetMass() calls.
    fixture_->SetDensity(density_.value);
    resetMass();
}

void Collider::setFriction(float f) {
    friction_.value = std::max(f, 0.f);
    if (!fixture_) return;
    fixture_->SetFriction(friction_.value);
    // Contacts mix the two frictions when they begin; current ones are told.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_) e->contact->ResetFriction();
}

void Collider::setRestitution(float r) {
    restitution_.value = std::max(r, 0.f);
    if (!fixture_) return;
    // A contact keeps its mixed restitution from when it began, so current ones are reset as with
    // friction. The body's list covers all its fixtures, hence the test for this one.
    fixture_->SetRestitution(restitution_.value);
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_)
            e->contact->ResetRestitution();
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    refreshShape();
}

Bounds2D Collider::bounds() const {
    // With the frame at the world's origin and angle 0, the result is in world coordinates.
    const BodyShape s = shapeIn({0, 0}, 0);
    Vec2 half{s.radius, s.radius};
    if (!s.circle) {
        // The half extents of a turned rectangle: half sides (2, 1) turned 90 degrees give (1, 2).
        // The chamfer is left out, so a turned box with cut corners may get a slightly larger box
        // than it fills.
        const float c = std::fabs(std::cos(s.angle)), n = std::fabs(std::sin(s.angle));
        half = {c * s.halfSize.x + n * s.halfSize.y, n * s.halfSize.x + c * s.halfSize.y};
    }
    return {s.center - half, s.center + half};
}

void Collider::registerType(Registry& r) {
    r.component<Collider>("Collider")
        .field("isTrigger", &Collider::isTrigger_)
        .field("density", &Collider::density_)
        .field("friction", &Collider::friction_)
        .field("restitution", &Collider::restitution_)
        .field("offset", &Collider::offset_);
}

}  // namespace platform

PLATFORM_REGISTER(Collider) { platform::Collider::registerType(r); }
