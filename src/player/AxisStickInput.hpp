#pragma once
// AxisStickInput: lets the keyboard and controller sticks steer the on-screen
// stick. Every frame it hands the "Horizontal" and "Vertical" axes (clamped to
// unit length) to Joystick_Inputs, which combines them with the finger's push:
// each axis goes to whichever pushes it further, before and after any tap. Put it on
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
};

}  // namespace game
