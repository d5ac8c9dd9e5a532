#pragma once
// A side-switch block: fires its switch hook when the player hits it from the
// chosen side. The side is judged from the two objects' origins against half the
// block's collider box; there is no cool-down.
#include "core/CollisionType.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

enum class Side { Up = 0, Down = 1, Right = 2, Left = 3 };

class SideBlock : public platform::Component {
public:
    platform::EventHook onSwitchBlocks;
    Side mySide = Side::Up;
    CollisionType myType = CollisionType::Trigger;

    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // Whether a hit with the toucher's origin at (dx, dy) from the block's, on a
    // collider box of w x h, counts for `side`.
    static bool hits(Side side, float dx, float dy, float w, float h);

private:
    void hitBy(const platform::SceneObject& toucher);
};

}  // namespace game
