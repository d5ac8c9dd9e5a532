/*
 * Reads two named axes each frame, limits the pair to unit length and passes it to the joystick
 * instance, doing nothing while there is none.
 */
#include "player/AxisStickInput.hpp"

#include "player/Joystick_Inputs.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

void AxisStickInput::update() {
    Joystick_Inputs* stick = Joystick_Inputs::Instance(runtime());
    if (!stick) return;
    const Input& in = runtime().input();
    Vec2 v{in.getAxis(horizontalAxis), in.getAxis(verticalAxis)};
    // Both axes full give (1, 1), length about 1.41, which becomes about (0.71, 0.71); shorter
    // pushes pass unchanged.
    if (const float len = v.length(); len > 1.f) v = v * (1.f / len);
    stick->setDeviceVector(v);  // the stick combines it with the finger's push
}

}  // namespace game

PLATFORM_REGISTER(AxisStickInput) {
    using game::AxisStickInput;
    r.component<AxisStickInput>("AxisStickInput")
        .field("horizontalAxis", &AxisStickInput::horizontalAxis)
        .field("verticalAxis", &AxisStickInput::verticalAxis);
}
