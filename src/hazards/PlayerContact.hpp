#pragma once
// The contact rule of the level's contact components: react only to an object
// tagged "Player", and only through the callback that the component's
// CollisionType selects (never both).
#include "core/CollisionType.hpp"

#include <string_view>

namespace platform {
class Collider;
class SceneObject;
struct Collision;
}  // namespace platform

namespace game {

class PlayerContact {
public:
    static constexpr std::string_view kPlayerTag = "Player";

    // The player's object when it entered a trigger and `type` is Trigger; else null.
    static platform::SceneObject* byTrigger(CollisionType type, platform::Collider& other);
    // The player's object when it started touching and `type` is Collision; else null.
    static platform::SceneObject* byCollision(CollisionType type, const platform::Collision& collision);
    static bool isPlayer(const platform::SceneObject* object);
};

}  // namespace game
