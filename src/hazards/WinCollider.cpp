/*
 * Ends the level when the player touches the goal, by trigger or by collision; PlayerContact
 * decides from myType whether a contact counts.
 */
#include "hazards/WinCollider.hpp"

#include "hazards/PlayerContact.hpp"
#include "level/GameManager.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {

void WinCollider::onTriggerEnter(platform::Collider& other) {
    if (PlayerContact::byTrigger(myType, other)) win();
}

void WinCollider::onCollisionEnter(const platform::Collision& collision) {
    if (PlayerContact::byCollision(myType, collision)) win();
}

void WinCollider::win() {
    // Without a manager the win sequence is skipped, but the hook below still fires.
    if (GameManager* gm = GameManager::Instance(runtime())) gm->WinPhase();
    onPlayerCollideFeel.invoke();
}

}  // namespace game

PLATFORM_REGISTER(WinCollider) {
    using game::WinCollider;
    r.component<WinCollider>("WinCollider")
        .field("onPlayerCollideFeel", &WinCollider::onPlayerCollideFeel)
        .field("myType", &WinCollider::myType);
}
