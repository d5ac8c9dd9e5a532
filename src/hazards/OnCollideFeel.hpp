#pragma once
// Plays designer-wired feedback whenever the player touches it.
#include "core/CollisionType.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class OnCollideFeel : public platform::Component {
public:
    CollisionType myType = CollisionType::Trigger;
    platform::EventHook feelToPlay;

    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace game
