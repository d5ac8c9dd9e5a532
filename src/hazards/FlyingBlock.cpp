/*
 * Moves a platform along its waypoints from the physics step, once a player contact has set
 * functional. Each step either counts down a pause or steers toward waypoint currentPatrol, and
 * arrival picks the next index and starts a new pause.
 */
#include "hazards/FlyingBlock.hpp"

#include "hazards/PlayerContact.hpp"
#include "hazards/RouteStep.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

void FlyingBlock::start() { rb.reset(object().getComponent<Rigidbody2D>()); }

void FlyingBlock::onTriggerEnter(Collider& other) {
    if (PlayerContact::isPlayer(&other.object())) functional = true;
}

void FlyingBlock::fixedUpdate() {
    if (!functional) return;
    if (timerToPatrol > 0) {
        // Pausing: the velocity is left as it is.
        timerToPatrol -= runtime().time().fixedDeltaTime();
        return;
    }
    Rigidbody2D* body = rb.get();
    const auto index = static_cast<std::size_t>(currentPatrol);
    // Rejects an empty list as well, so front() below is valid.
    if (!body || currentPatrol < 0 || index >= pointsToPatrol.size() || !pointsToPatrol[index]) return;

    const Vec3 here = transform().position();
    const Vec3 point = pointsToPatrol[index]->transform().position();
    body->setVelocity(RouteStep::velocityToward(here, point, speed));
    if ((point.xy() - here.xy()).length() >= kArrivalDistance) return;

    // With three waypoints, arrivals at 0 and 1 move the index on; arrival at 2 jumps to the first
    // waypoint and sets it to 0. After that pause the distance is 0, so the index becomes 1 and a
    // second pause follows.
    if (currentPatrol < static_cast<int32_t>(pointsToPatrol.size()) - 1) {
        ++currentPatrol;
    } else {
        // Back to the start in one jump; the next step finds it there and pauses again.
        if (SceneObject* first = pointsToPatrol.front().get()) transform().setPosition(first->transform().position());
        currentPatrol = 0;
    }
    timerToPatrol = timePatrolling;
    // Must happen before the pause, whose branch never touches the velocity; otherwise the
    // platform would drift on through it.
    body->setVelocity({0, 0});
}

}  // namespace game

PLATFORM_REGISTER(FlyingBlock) {
    using game::FlyingBlock;
    r.component<FlyingBlock>("FlyingBlock")
        .field("pointsToPatrol", &FlyingBlock::pointsToPatrol)
        .field("timePatrolling", &FlyingBlock::timePatrolling)
        .field("speed", &FlyingBlock::speed)
        .state("timerToPatrol", &FlyingBlock::timerToPatrol)
        .state("currentPatrol", &FlyingBlock::currentPatrol)
        .state("rb", &FlyingBlock::rb)
        .field("functional", &FlyingBlock::functional);
}
