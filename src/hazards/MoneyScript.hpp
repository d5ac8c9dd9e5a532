#pragma once
// A coin or other pickup: credits money to the player that touches it, on
// every touch. Hiding it is the hook's job.
#include "core/CollisionType.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>

namespace game {

class MoneyScript : public platform::Component {
public:
    platform::EventHook onPlayerCollideFeel;
    int32_t moneyToAdd = 1;
    CollisionType myType = CollisionType::Trigger;

    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void credit(platform::SceneObject& playerObject);
};

}  // namespace game
