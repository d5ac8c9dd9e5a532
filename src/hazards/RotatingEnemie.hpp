#pragma once
// A hazard that turns a clockwise quarter turn on every jump request of the
// player (performed or not, in the air too), once the player has come near it.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class RotatingEnemie : public platform::Component {
public:
    static constexpr float kQuarterTurn = -90.f;  // degrees about z: right side turns down

    bool isFunctional = false;
    platform::EventHook onRotateFeel;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Called on every jump request of the player.
    void rotate();

private:
    platform::TimedRoutine turn();
};

}  // namespace game
