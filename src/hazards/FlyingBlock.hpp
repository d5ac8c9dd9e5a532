#pragma once
// A flying platform: dormant until the player first enters its trigger area, then
// it flies its route of waypoints for good, pausing at each one, and jumps back
// to the first waypoint after the last.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <vector>

namespace platform {
class Rigidbody2D;
}

namespace game {

class FlyingBlock : public platform::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;  // planar, world units

    std::vector<platform::Ref<platform::SceneObject>> pointsToPatrol;  // only their world positions count
    float timePatrolling = 1.f;  // pause at each waypoint, seconds
    float speed = 2.f;           // world units per second
    float timerToPatrol = 0.f;   // pause left
    int32_t currentPatrol = 0;   // waypoint being approached
    platform::Ref<platform::Rigidbody2D> rb;
    bool functional = false;     // the player has been here

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
