/*
 * Walks a body round a looping list of waypoints once the player has touched its trigger. The
 * trigger callback only sets functional and fires hooks; update does the moving, each frame either
 * counting down a pause or steering at the current point. Arrival snaps the object, starts the
 * next pause and advances the index. Without the body that start looks up, update does nothing.
 */
#include "hazards/PatrolScript.hpp"

#include "hazards/PlayerContact.hpp"
#include "hazards/RouteStep.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "player/Player.hpp"

namespace game {
using platform::Vec3;

void PatrolScript::start() { rb.reset(object().getComponent<platform::Rigidbody2D>()); }

// Each entry of the player runs this in full, so onGetActive fires again on a later entry while
// the patrol carries on.
void PatrolScript::onTriggerEnter(platform::Collider& other) {
    platform::SceneObject* entering = PlayerContact::byTrigger(CollisionType::Trigger, other);
    if (!entering) return;
    if (surprisePlayer)
        if (Player* p = entering->getComponent<Player>()) p->SurprisedFeel.invoke();
    functional = true;
    onGetActive.invoke();
}

void PatrolScript::update() {
    if (!functional) return;
    if (timerToPatrol > 0) {
        timerToPatrol -= runtime().time().fixedDeltaTime();
        return;
    }
    platform::Rigidbody2D* body = rb.get();
    if (!body || pointsToPatrol.empty()) return;
    // An index outside the current list restarts the route at its first point.
    if (currentPatrol < 0 || currentPatrol >= static_cast<int32_t>(pointsToPatrol.size())) currentPatrol = 0;
    platform::SceneObject* point = pointsToPatrol[static_cast<std::size_t>(currentPatrol)].get();
    if (!point) return;

    const Vec3 own = transform().position();
    const Vec3 target = point->transform().position();
    body->setVelocity(RouteStep::velocityToward(own, target, speed));
    if (Vec3::distance(own, target) < kArrivalDistance) {
        transform().setPosition(target);
        timerToPatrol = timePatrolling;
        // With three points the index runs 0, 1, 2, 0.
        currentPatrol = RouteStep::next(currentPatrol, pointsToPatrol.size());
        // Needed because update returns early during the pause and would leave the approach
        // velocity in force.
        body->setVelocity({0, 0});
    }
}

}  // namespace game

PLATFORM_REGISTER(PatrolScript) {
    using game::PatrolScript;
    r.component<PatrolScript>("PatrolScript")
        .field("onGetActive", &PatrolScript::onGetActive)
        .field("pointsToPatrol", &PatrolScript::pointsToPatrol)
        .field("timePatrolling", &PatrolScript::timePatrolling)
        .field("speed", &PatrolScript::speed)
        .field("surprisePlayer", &PatrolScript::surprisePlayer)
        .state("timerToPatrol", &PatrolScript::timerToPatrol)
        .state("currentPatrol", &PatrolScript::currentPatrol)
        .state("rb", &PatrolScript::rb)
        .field("functional", &PatrolScript::functional);
}
