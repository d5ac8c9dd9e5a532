/*
 * Lifts a block to its target in physics steps after the player has entered its trigger. The
 * trigger sets functional and makes the body dynamic; fixedUpdate then steers it and turns it
 * static on arrival. Since functional stays set, the arrival test keeps running each step.
 */
#include "hazards/UppingBlock.hpp"

#include "hazards/PlayerContact.hpp"
#include "hazards/RouteStep.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {
using namespace platform;

void UppingBlock::start() { rb.reset(object().getComponent<Rigidbody2D>()); }

void UppingBlock::onTriggerEnter(Collider& other) {
    if (!PlayerContact::isPlayer(&other.object())) return;
    functional = true;
    // Undoes the static type set on arrival; the next fixedUpdate sets it again if the block is
    // still at its target.
    if (Rigidbody2D* body = rb.get()) body->setBodyType(BodyType::Dynamic);
}

void UppingBlock::fixedUpdate() {
    Rigidbody2D* body = rb.get();
    SceneObject* goal = target.get();
    if (!functional || !body || !goal) return;
    const Vec3 here = transform().position();
    const Vec3 point = goal->transform().position();
    body->setVelocity(RouteStep::velocityToward(here, point, speed));
    // Height only, and signed: a block level with or above its target stops at once.
    if (point.y - here.y < kStopHeight) {
        // Sets x as well as y, so any sideways offset left is closed in one jump.
        body->setPosition(point.xy());
        body->setBodyType(BodyType::Static);
    }
}

}  // namespace game

PLATFORM_REGISTER(UppingBlock) {
    using game::UppingBlock;
    r.component<UppingBlock>("UppingBlock")
        .field("target", &UppingBlock::target)
        .field("speed", &UppingBlock::speed)
        .state("rb", &UppingBlock::rb)
        .field("functional", &UppingBlock::functional);
}
