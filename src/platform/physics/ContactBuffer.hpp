#pragma once
// Box2D reports contacts from inside its step, where nothing may change the
// world. This listener only records them; the world delivers them after the
// step, to the components of both colliders' objects.
//
// Contacts also end outside the step, and those are handled by how they ended:
// - a collider or body leaving the simulation (disabled, deactivated, destroyed):
//   the trigger exits are delivered as soon as the Box2D call returns, while both
//   objects still exist;
// - a body changing type (Box2D drops its contacts and finds them again on the
//   next step): the ends are held until after the next step, and an end whose
//   pair begins again in that step cancels with the new begin, so the switch is
//   silent for colliders that keep touching.
#include "platform/math/Vec.hpp"
#include "platform/physics/PhysicsSettings.hpp"
#include "platform/scene/ObjectTable.hpp"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace platform {

class Collider;

class ContactBuffer : public b2ContactListener, public b2ContactFilter {
public:
    ContactBuffer();

    // Which layers make contacts; read when two colliders' boxes first overlap.
    LayerMatrix layers;

    // b2ContactListener, b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // A one-way collider lets through what comes from below (OneWayPlatform).
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // Around b2World::Step, then the delivery of what it reported.
    void beginStep() { mode_ = Mode::Step; }
    void endStep() { mode_ = Mode::Deferred; }
    void deliverStep();

    // Runs `f`, a Box2D call that takes colliders out of the simulation, and
    // delivers the trigger exits it caused once it returns.
    template <class F>
    void endingNow(F&& f) {
        const std::size_t mark = immediate_.size();
        const Mode before = mode_;
        mode_ = Mode::Immediate;
        f();
        mode_ = before;
        deliverImmediate(mark);
    }
    // Runs `f`, a Box2D call after which the same contacts begin again (a body type switch).
    template <class F>
    void endingForNow(F&& f) {
        const Mode before = mode_;
        mode_ = Mode::Deferred;
        f();
        mode_ = before;
    }
    // The collider leaves the simulation: exits held back for it are delivered now.
    void flushHeld(const Collider& collider);

private:
    enum class Mode : uint8_t { Step, Deferred, Immediate };
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, SolidEnd };

    struct Event {
        Kind kind = Kind::TriggerEnter;
        uint8_t told = 0;  // sides already told of an enter: bit 0 = a, bit 1 = b
        bool cancelled = false;
        Collider* a = nullptr;
        Collider* b = nullptr;
        ObjectHandle objectA, objectB;
        Vec2 normal{};  // from a towards b
        Vec2 point{};
        Vec2 relativeVelocity{};  // a's velocity minus b's
    };

    static bool samePair(const Event& e, const Collider* a, const Collider* b) {
        return (e.a == a && e.b == b) || (e.a == b && e.b == a);
    }
    static bool isEnter(Kind k) { return k == Kind::TriggerEnter || k == Kind::CollisionEnter; }

    Event* pendingEnter(const Collider* a, const Collider* b);
    void deliverImmediate(std::size_t mark);
    void deliverStepEvent(std::size_t index);
    // Tells the components of one side's object; `sides` bit 0 = a, bit 1 = b.
    void tell(const Event& e, uint8_t sides, Kind kind, std::size_t stepIndex);
    void tellObject(const Event& e, bool sideB, Kind kind, std::size_t stepIndex);

    Mode mode_ = Mode::Deferred;
    std::vector<Event> events_;     // this step's, in the order Box2D reported them
    std::vector<Event> immediate_;  // ends of an endingNow call, nested calls stacked
    std::vector<Event> held_;       // ends of type switches, settled after the next step
    std::vector<Event> settling_;   // held_ of the step being delivered
    std::size_t cursor_ = 0;        // events_ index being delivered
    bool delivering_ = false;
};

}  // namespace platform
