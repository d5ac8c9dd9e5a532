#pragma once
// The goal: touching it starts the level's win sequence. No guard against a
// second touch; the level flow copes with a repeated win.
#include "core/CollisionType.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class WinCollider : public platform::Component {
public:
    platform::EventHook onPlayerCollideFeel;
    CollisionType myType = CollisionType::Trigger;

    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void win();
};

}  // namespace game
