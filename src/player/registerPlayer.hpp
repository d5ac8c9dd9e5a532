#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (AxisStickInput, Joystick_Inputs, Player).
void registerPlayer(platform::Registry& r);

}  // namespace game
