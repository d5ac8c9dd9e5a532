#include "hazards/RotatingEnemie.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/reflect/Registry.hpp"
#include "player/Player.hpp"

#include <cmath>

namespace game {

void RotatingEnemie::start() {
    Player* p = Player::Instance(runtime());
    if (!p) return;
    // Never removed; the handle keeps a hazard destroyed before the player from being called.
    p->JumpEvent.add([self = platform::Ref<RotatingEnemie>(this)] {
        if (RotatingEnemie* r = self.get()) r->rotate();
    });
}

void RotatingEnemie::onTriggerEnter(platform::Collider& other) {
    if (PlayerContact::byTrigger(CollisionType::Trigger, other)) isFunctional = true;
}

void RotatingEnemie::rotate() {
    // A routine needs a live owner; a hidden hazard does not turn.
    if (!object().activeInHierarchy()) return;
    startRoutine(turn());
}

platform::TimedRoutine RotatingEnemie::turn() {
    if (isFunctional) {
        onRotateFeel.invoke();
        // Kept in [0, 360) so that four turns read exactly as the start.
        float degrees = std::fmod(transform().localRotation() + kQuarterTurn, 360.f);
        if (degrees < 0) degrees += 360.f;
        transform().setLocalRotation(degrees);
    }
    co_await platform::NextFrame{};
}

}  // namespace game

PLATFORM_REGISTER(RotatingEnemie) {
    using game::RotatingEnemie;
    r.component<RotatingEnemie>("RotatingEnemie")
        .field("isFunctional", &RotatingEnemie::isFunctional)
        .field("onRotateFeel", &RotatingEnemie::onRotateFeel)
        .method("rotate", &RotatingEnemie::rotate);
}
