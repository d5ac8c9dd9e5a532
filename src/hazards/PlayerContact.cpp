/*
 * Filters contact callbacks down to the player, handing back the touching object or null so that
 * callers can test and use the result in one step.
 */
#include "hazards/PlayerContact.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/SceneObject.hpp"

namespace game {

// Null counts as not the player, so byCollision can pass otherObject unchecked.
bool PlayerContact::isPlayer(const platform::SceneObject* object) { return object && object->compareTag(kPlayerTag); }

platform::SceneObject* PlayerContact::byTrigger(CollisionType type, platform::Collider& other) {
    if (type != CollisionType::Trigger || !isPlayer(&other.object())) return nullptr;
    return &other.object();
}

platform::SceneObject* PlayerContact::byCollision(CollisionType type, const platform::Collision& collision) {
    if (type != CollisionType::Collision || !isPlayer(collision.otherObject)) return nullptr;
    return collision.otherObject;
}

}  // namespace game
