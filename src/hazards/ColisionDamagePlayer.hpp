#pragma once
// A damage zone (spikes, a pit, water): takes a fixed amount of health from the
// player on every contact, with no cool-down.
#include "core/CollisionType.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>

namespace game {

class ColisionDamagePlayer : public platform::Component {
public:
    platform::EventHook onPlayerCollideFeel;
    int32_t damageToDealt = 0;
    CollisionType myType = CollisionType::Trigger;
    bool isWater = false;

    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void hurt(platform::SceneObject& playerObject);
};

}  // namespace game
