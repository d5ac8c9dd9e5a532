/*
 * Turns a player contact into a stored respawn position. Both physics callbacks hand myType to
 * PlayerContact, and a non-null answer leads to save, which writes the preferences and then plays
 * the hook.
 */
#include "hazards/CheckPoint.hpp"

#include "core/PrefsKeys.hpp"
#include "hazards/PlayerContact.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {

void CheckPoint::onTriggerEnter(platform::Collider& other) {
    if (PlayerContact::byTrigger(myType, other)) save();
}

void CheckPoint::onCollisionEnter(const platform::Collision& collision) {
    if (PlayerContact::byCollision(myType, collision)) save();
}

void CheckPoint::save() {
    const platform::Vec3 at = transform().position();
    // Only x and y are stored, so whoever restores the position must supply the depth.
    runtime().prefs().setFloat(keys::CheckpointX, at.x);
    runtime().prefs().setFloat(keys::CheckpointY, at.y);
    onPlayerCollideFeel.invoke();
}

}  // namespace game

PLATFORM_REGISTER(CheckPoint) {
    using game::CheckPoint;
    r.component<CheckPoint>("CheckPoint")
        .field("onPlayerCollideFeel", &CheckPoint::onPlayerCollideFeel)
        .field("myType", &CheckPoint::myType);
}
