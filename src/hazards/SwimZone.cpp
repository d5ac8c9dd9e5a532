/*
 * Counts the player's colliders inside the water and treats the first entry and the last exit as
 * the real ones. Entering remembers the body's gravity scale, lowers it and subscribes stroke() to
 * the player's JumpEvent; leave() undoes all of this, whether the last collider went out or the
 * zone was disabled.
 */
#include "hazards/SwimZone.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "player/Player.hpp"

#include <algorithm>

namespace game {
using platform::Vec2;

platform::Rigidbody2D* SwimZone::body() const {
    Player* p = swimmer.get();
    return p ? p->rb.get() : nullptr;
}

void SwimZone::onTriggerEnter(platform::Collider& other) {
    if (!PlayerContact::isPlayer(&other.object())) return;
    Player* p = other.object().getComponent<Player>();
    if (!p) return;
    // With two colliders the count goes 0, 1, 2 and only the first sets up; a second pass would
    // store the water's gravity as dryGravityScale.
    if (touching++ > 0) return;  // another collider of the same character
    swimmer.reset(p);
    if (platform::Rigidbody2D* rb = body()) {
        dryGravityScale = rb->gravityScale();
        rb->setGravityScale(gravityScale);
    }
    strokeToken_ = p->JumpEvent.add([this] { stroke(); });
    onEnter.invoke();
}

void SwimZone::onTriggerExit(platform::Collider& other) {
    // Exits arriving after onDisable has zeroed the count are ignored.
    if (!PlayerContact::isPlayer(&other.object()) || touching == 0) return;
    if (--touching == 0) leave();
}

void SwimZone::fixedUpdate() {
    platform::Rigidbody2D* rb = body();
    if (!rb) return;
    const Vec2 v = rb->velocity();
    // Only the fall is capped: -3 becomes -1.5 by default, while upward speed stays.
    if (v.y < -sinkSpeed) rb->setVelocity({v.x, -sinkSpeed});
}

void SwimZone::onDisable() {
    touching = 0;
    leave();
}

void SwimZone::stroke() {
    Player* p = swimmer.get();
    platform::Rigidbody2D* rb = body();
    if (!p || !rb || p->myState != playerState::Moving) return;
    rb->setVelocity({rb->velocity().x, strokeSpeed});
    onStroke.invoke();
}

void SwimZone::leave() {
    Player* p = swimmer.get();
    if (!p) return;
    // Must precede the reset, since body() finds the rigidbody through swimmer.
    if (platform::Rigidbody2D* rb = body()) rb->setGravityScale(dryGravityScale);
    p->JumpEvent.remove(strokeToken_);
    swimmer.reset(nullptr);
    onLeave.invoke();
}

}  // namespace game

PLATFORM_REGISTER(SwimZone) {
    using game::SwimZone;
    r.component<SwimZone>("SwimZone")
        .field("gravityScale", &SwimZone::gravityScale)
        .field("sinkSpeed", &SwimZone::sinkSpeed)
        .field("strokeSpeed", &SwimZone::strokeSpeed)
        .field("onEnter", &SwimZone::onEnter)
        .field("onStroke", &SwimZone::onStroke)
        .field("onLeave", &SwimZone::onLeave)
        .state("swimmer", &SwimZone::swimmer)
        .state("dryGravityScale", &SwimZone::dryGravityScale)
        .state("touching", &SwimZone::touching);
}
