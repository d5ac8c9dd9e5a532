#pragma once
// AxisStickInput: lets the keyboard and controller sticks steer the on-screen
// stick. Every frame it writes the "Horizontal" and "Vertical" axes (clamped to
// unit length) into Joystick_Inputs.JoystickVec, but only when they changed and
// while no finger holds the stick, so touch input is never overridden. Put it on
// an object that comes before the level's GameManager, so that it runs ahead of
// the player it steers.
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

#include <string>

namespace game {

class AxisStickInput : public platform::Component {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void update() override;

private:
    platform::Vec2 written_{};
};

}  // namespace game
