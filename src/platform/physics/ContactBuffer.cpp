/*
 * Turns Box2D's contact callbacks into stored events and tells the components of both objects
 * about them later, outside those callbacks. Begins wait in events_ for deliverStep; ends go to
 * events_, immediate_ or held_ according to mode_. Component callbacks may destroy objects or end
 * further contacts, so delivery walks by index, works on copies and checks object handles before
 * using collider pointers. The cancelled flag and the told bits pair enters with exits, so that a
 * side never told of a pending enter hears no exit for it.
 */
#include "platform/physics/ContactBuffer.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/OneWayPlatform.hpp"
#include "platform/scene/SceneObject.hpp"

#include <utility>

namespace platform {
namespace {

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
Vec2 toVec(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

ContactBuffer::ContactBuffer() {
    // Enough for a busy level; growing later costs one allocation, once.
    events_.reserve(256);
    immediate_.reserve(64);
    held_.reserve(64);
    settling_.reserve(64);
}

bool ContactBuffer::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider* a = colliderOf(fa);
    const Collider* b = colliderOf(fb);
    // A fixture without a collider has no layer to look up, so it may touch whatever it meets.
    if (!a || !b) return true;
    return layers.collide(a->object().layer(), b->object().layer());
}

void ContactBuffer::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = colliderOf(fa);
    e.b = colliderOf(fb);
    if (!e.a || !e.b) return;
    e.objectA = e.a->object().handle();
    e.objectB = e.b->object().handle();
    if (fa->IsSensor() || fb->IsSensor()) {
        e.kind = Kind::TriggerEnter;
    } else {
        e.kind = Kind::CollisionEnter;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int32 n = contact->GetManifold()->pointCount;
        // Two contact points are reduced to their middle: (0,0) and (2,0) give (1,0).
        const b2Vec2 p = n >= 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
        e.normal = toVec(wm.normal);
        e.point = toVec(p);
        e.relativeVelocity = toVec(fa->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                   fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
    }
    events_.push_back(e);
}

void ContactBuffer::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const Collider* a = colliderOf(fa);
    const Collider* b = colliderOf(fb);
    if (!a || !b || a->oneWay() == b->oneWay()) return;  // two one-way colliders meet as solids
    // The one-way fixture goes first, hence the swapped order when it is b.
    const bool held = a->oneWay() ? OneWayPlatform::holds(*fa, *fb) : OneWayPlatform::holds(*fb, *fa);
    if (!held) contact->SetEnabled(false);  // for this step; asked again on the next
}

void ContactBuffer::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = colliderOf(fa);
    e.b = colliderOf(fb);
    if (!e.a || !e.b) return;
    e.objectA = e.a->object().handle();
    e.objectB = e.b->object().handle();
    e.kind = fa->IsSensor() || fb->IsSensor() ? Kind::TriggerExit : Kind::SolidEnd;
    // Immediate ends wait for deliverImmediate, deferred ones for deliverStep or flushHeld. Both
    // lists keep solid ends too, since these can still cancel an enter of the same pair.
    switch (mode_) {
        case Mode::Step:
            // A solid end has no callback; a trigger exit goes out in order with the begins.
            if (e.kind == Kind::TriggerExit) events_.push_back(e);
            break;
        case Mode::Immediate:
            immediate_.push_back(e);
            break;
        case Mode::Deferred:
            held_.push_back(e);
            break;
    }
}

// Starts at cursor_ itself, because the event now being delivered may have reached only one side.
// The result points into events_ and is good only until that vector grows.
ContactBuffer::Event* ContactBuffer::pendingEnter(const Collider* a, const Collider* b) {
    if (!delivering_) return nullptr;
    for (std::size_t i = cursor_; i < events_.size(); ++i) {
        Event& e = events_[i];
        if (!e.cancelled && isEnter(e.kind) && samePair(e, a, b)) return &e;
    }
    return nullptr;
}

// Handles the ends from mark upwards, then cuts the list back to mark. A nested call from a
// callback must use a mark at or above end, so that it removes only its own entries.
void ContactBuffer::deliverImmediate(std::size_t mark) {
    const std::size_t end = immediate_.size();
    for (std::size_t i = mark; i < end; ++i) {
        const Event e = immediate_[i];  // a copy: callbacks may stack more ends behind it
        uint8_t sides = 3;
        // An enter of this pair not yet (fully) delivered: the sides not told of it
        // hear nothing, the others hear the exit.
        if (Event* enter = pendingEnter(e.a, e.b)) {
            enter->cancelled = true;
            // Bit 0 stands for the enter's a, bit 1 for its b. When the end lists the pair the
            // other way round the bits swap: told 1 becomes sides 2, the same collider seen as
            // e.b.
            sides = enter->a == e.a ? enter->told : static_cast<uint8_t>(((enter->told & 1) << 1) | (enter->told >> 1));
        }
        if (e.kind == Kind::TriggerExit && sides) tell(e, sides, Kind::TriggerExit, SIZE_MAX);
    }
    immediate_.resize(mark);
}

// Sends the held exits that involve this collider now instead of at the next step. Each is marked
// cancelled before its callbacks run, so neither a nested call nor deliverStep sends it again; the
// entry itself stays until deliverStep clears the list.
void ContactBuffer::flushHeld(const Collider& c) {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].cancelled || (held_[i].a != &c && held_[i].b != &c)) continue;
        held_[i].cancelled = true;
        const Event e = held_[i];
        if (e.kind == Kind::TriggerExit) tell(e, 3, Kind::TriggerExit, SIZE_MAX);
    }
}

// After the swap held_ is empty, so ends deferred by the callbacks below wait for the next call.
void ContactBuffer::deliverStep() {
    // Ends held from type switches before this step: a pair that began again
    // cancels out; the rest are real exits and go first.
    std::swap(held_, settling_);
    for (Event& h : settling_)
        for (Event& e : events_)
            if (!e.cancelled && isEnter(e.kind) && samePair(e, h.a, h.b)) {
                e.cancelled = h.cancelled = true;
                break;
            }
    // Set before the held exits go out: their callbacks may end pairs whose enters are still
    // waiting, and pendingEnter finds nothing while this is false.
    delivering_ = true;
    cursor_ = 0;
    for (std::size_t i = 0; i < settling_.size(); ++i) {
        const Event h = settling_[i];
        if (!h.cancelled && h.kind == Kind::TriggerExit) tell(h, 3, Kind::TriggerExit, SIZE_MAX);
    }
    settling_.clear();
    // The position is a member so that pendingEnter can tell, from inside a callback, which events
    // are already done.
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) deliverStepEvent(cursor_);
    events_.clear();
    cursor_ = 0;
    delivering_ = false;
}

void ContactBuffer::deliverStepEvent(std::size_t index) {
    const Event e = events_[index];
    if (e.cancelled) return;
    // An exit skips the simulation check below, since a collider that has left the simulation
    // still owes it.
    if (e.kind == Kind::TriggerExit) return tell(e, 3, Kind::TriggerExit, SIZE_MAX);
    // An enter: both colliders must still be in the simulation.
    if (!ObjectTable::alive(e.objectA) || !ObjectTable::alive(e.objectB)) return;
    // Only after the handle check: e.a and e.b are plain pointers, unusable once their object is
    // gone.
    if (!e.a->inSimulation() || !e.b->inSimulation()) return;
    tell(e, 3, e.kind, index);
}

void ContactBuffer::tell(const Event& e, uint8_t sides, Kind kind, std::size_t stepIndex) {
    if (sides & 1) tellObject(e, false, kind, stepIndex);
    if (sides & 2) tellObject(e, true, kind, stepIndex);
}

void ContactBuffer::tellObject(const Event& e, bool sideB, Kind kind, std::size_t stepIndex) {
    const ObjectHandle self = sideB ? e.objectB : e.objectA;
    const ObjectHandle other = sideB ? e.objectA : e.objectB;
    // Reads the stored event, not the copy e, because a callback can cancel it midway. SIZE_MAX
    // means there is no stored event to check or mark.
    auto cancelled = [&] { return stepIndex != SIZE_MAX && events_[stepIndex].cancelled; };
    if (!ObjectTable::alive(self) || !ObjectTable::alive(other) || cancelled()) return;
    Collider& mine = *(sideB ? e.b : e.a);
    Collider& theirs = *(sideB ? e.a : e.b);
    SceneObject& object = mine.object();
    // Marked before any callback runs, so an end raised inside the first one already counts this
    // side as told and sends it the exit.
    if (stepIndex != SIZE_MAX) events_[stepIndex].told |= sideB ? 2 : 1;
    Collision collision;
    // The stored velocity is A's minus B's and the stored normal points from A to B, so each side
    // flips one of them. If A moves at (3,0) into a resting B on its right, A gets velocity (3,0)
    // and normal (-1,0), B gets (-3,0) and (1,0).
    if (kind == Kind::CollisionEnter)
        collision = Collision{&mine,
                              &theirs,
                              &theirs.object(),
                              sideB ? e.relativeVelocity * -1.f : e.relativeVelocity,
                              sideB ? e.normal : e.normal * -1.f,
                              e.point};
    // By index: a callback may add components, destroy either object or switch
    // colliders off; each of those ends the round for this object.
    for (std::size_t k = 0; k < object.components().size(); ++k) {
        if (!ObjectTable::alive(self) || !ObjectTable::alive(other) || !object.activeInHierarchy() || cancelled())
            return;
        Component& c = *object.components()[k];
        if (!c.isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::TriggerEnter:
                c.onTriggerEnter(theirs);
                break;
            case Kind::TriggerExit:
                c.onTriggerExit(theirs);
                break;
            case Kind::CollisionEnter:
                c.onCollisionEnter(collision);
                break;
            // Not reached from the callers above, which pass on only enters and trigger exits.
            case Kind::SolidEnd:
                break;
        }
    }
}

}  // namespace platform
