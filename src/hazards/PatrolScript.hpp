#pragma once
// A dormant mover: wakes when the player enters its trigger area (optionally
// startling the player) and from then on travels its own route. It moves and
// pauses every rendered frame; the pause is counted in frames, one physics step
// length per frame, so it lasts longer in real time at a lower frame rate.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <vector>

namespace platform {
class Rigidbody2D;
}

namespace game {

class PatrolScript : public platform::Component {
public:
    static constexpr float kArrivalDistance = 0.2f;  // three-dimensional, strictly below

    platform::EventHook onGetActive;
    std::vector<platform::Ref<platform::SceneObject>> pointsToPatrol;
    float timePatrolling = 0.f;
    float speed = 1.f;  // world units per second
    bool surprisePlayer = false;
    // Runtime.
    float timerToPatrol = 0.f;
    int32_t currentPatrol = 0;
    platform::Ref<platform::Rigidbody2D> rb;
    bool functional = false;

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
