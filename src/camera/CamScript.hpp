#pragma once
// A self-contained smoothed follower: every physics step it moves its own object
// toward the target (aiming yDiff above it) on both axes, critically damped.
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class CamScript : public platform::Component {
public:
    platform::Vec2 speed{};  // current smoothing velocities of x and y, kept between steps
    float yDiff = 0;         // height of the aim point above the target
    float smoothY = 0;       // seconds of the vertical follow
    float smoothX = 0;       // seconds of the horizontal follow
    platform::Ref<platform::SceneObject> target;

    void fixedUpdate() override;

    // One critically damped step from c toward g over dt; v is updated in place.
    // No speed limit, and a step that would pass the goal stops on it.
    static float smooth(float c, float g, float& v, float T, float dt);
};

}  // namespace game
