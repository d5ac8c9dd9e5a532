#pragma once
// Saves its own position (not the player's) as the respawn point of a revive.
// The last checkpoint touched wins, in touch order.
#include "core/CollisionType.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class CheckPoint : public platform::Component {
public:
    platform::EventHook onPlayerCollideFeel;
    CollisionType myType = CollisionType::Trigger;

    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void save();
};

}  // namespace game
