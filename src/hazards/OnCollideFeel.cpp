/*
 * Plays a hook when PlayerContact accepts a trigger or collision contact for myType. The touching
 * object is only tested, never changed, and nothing limits repeats, so each accepted contact plays
 * it again.
 */
#include "hazards/OnCollideFeel.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {

void OnCollideFeel::onTriggerEnter(platform::Collider& other) {
    if (PlayerContact::byTrigger(myType, other)) feelToPlay.invoke();
}

void OnCollideFeel::onCollisionEnter(const platform::Collision& collision) {
    if (PlayerContact::byCollision(myType, collision)) feelToPlay.invoke();
}

}  // namespace game

PLATFORM_REGISTER(OnCollideFeel) {
    using game::OnCollideFeel;
    r.component<OnCollideFeel>("OnCollideFeel")
        .field("myType", &OnCollideFeel::myType)
        .field("feelToPlay", &OnCollideFeel::feelToPlay);
}
