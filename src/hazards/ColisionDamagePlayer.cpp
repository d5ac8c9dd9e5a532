/*
 * Converts a player contact into damage and feedback. Both callbacks filter through PlayerContact
 * with myType, then share hurt, which looks up the Player on the object that was returned.
 */
#include "hazards/ColisionDamagePlayer.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/reflect/Registry.hpp"
#include "player/Player.hpp"

namespace game {

void ColisionDamagePlayer::onTriggerEnter(platform::Collider& other) {
    if (auto* p = PlayerContact::byTrigger(myType, other)) hurt(*p);
}

void ColisionDamagePlayer::onCollisionEnter(const platform::Collision& collision) {
    if (auto* p = PlayerContact::byCollision(myType, collision)) hurt(*p);
}

void ColisionDamagePlayer::hurt(platform::SceneObject& playerObject) {
    Player* player = playerObject.getComponent<Player>();
    if (player) player->TakeDmg(damageToDealt);
    // Plays even when the object has no Player, unlike the damage and the water hook, which need
    // one.
    onPlayerCollideFeel.invoke();
    // Runs after TakeDmg, so water listeners act on a player already hurt.
    if (player && isWater) player->onFallWater.invoke();
}

}  // namespace game

PLATFORM_REGISTER(ColisionDamagePlayer) {
    using game::ColisionDamagePlayer;
    r.component<ColisionDamagePlayer>("ColisionDamagePlayer")
        .field("onPlayerCollideFeel", &ColisionDamagePlayer::onPlayerCollideFeel)
        .field("damageToDealt", &ColisionDamagePlayer::damageToDealt)
        .field("myType", &ColisionDamagePlayer::myType)
        .field("isWater", &ColisionDamagePlayer::isWater);
}
