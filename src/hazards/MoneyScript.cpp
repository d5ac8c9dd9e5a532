/*
 * Credits money for a player contact and plays the pickup hook. Both callbacks filter through
 * PlayerContact with myType and share credit, which finds the Player on the returned object. No
 * state records a pickup, so the object can pay again for as long as it stays touchable.
 */
#include "hazards/MoneyScript.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "player/Player.hpp"

namespace game {

void MoneyScript::onTriggerEnter(platform::Collider& other) {
    if (auto* p = PlayerContact::byTrigger(myType, other)) credit(*p);
}

void MoneyScript::onCollisionEnter(const platform::Collision& collision) {
    if (auto* p = PlayerContact::byCollision(myType, collision)) {
        credit(*p);
        platform::Log::info("aaaaaa");
    }
}

void MoneyScript::credit(platform::SceneObject& playerObject) {
    // An object tagged "Player" without a Player is broken level data: no credit.
    if (Player* player = playerObject.getComponent<Player>()) player->AddMoney(moneyToAdd, false);
    // Plays after the credit, and also when no Player was found.
    onPlayerCollideFeel.invoke();
}

}  // namespace game

PLATFORM_REGISTER(MoneyScript) {
    using game::MoneyScript;
    r.component<MoneyScript>("MoneyScript")
        .field("onPlayerCollideFeel", &MoneyScript::onPlayerCollideFeel)
        .field("moneyToAdd", &MoneyScript::moneyToAdd)
        .field("myType", &MoneyScript::myType);
}
