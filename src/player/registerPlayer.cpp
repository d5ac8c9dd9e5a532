#include "player/registerPlayer.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(AxisStickInput);
PLATFORM_REGISTERED(Joystick_Inputs);
PLATFORM_REGISTERED(Player);

namespace game {

void registerPlayer(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(AxisStickInput, r);
    PLATFORM_CALL_REGISTER(Joystick_Inputs, r);
    PLATFORM_CALL_REGISTER(Player, r);
}

}  // namespace game
