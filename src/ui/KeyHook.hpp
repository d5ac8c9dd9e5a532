#pragma once
// KeyHook: runs a designer hook when one of its keys goes down. Unlike a
// ButtonShortcut it presses no button, so it works whatever is shown: a level
// puts one on an always-active object to toggle the frame-rate label with F3
// while the pause panel that holds the label's switch is hidden. A listed key that is
// a default of pause (in a level) or back follows that action's bindings, as a
// ButtonShortcut's does; any other key is read as itself.
#include "platform/hook/EventHook.hpp"
#include "platform/input/PressReader.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace game {

class KeyHook : public platform::Component {
public:
    std::vector<int32_t> keys;  // key codes (platform/input/KeyCode.hpp)
    platform::EventHook onKeyDown;

    // Once per frame in which any of the keys went down, however many did; a press
    // another reader took, or one made before the hook showed, does not count.
    void onEnable() override;
    void update() override;

private:
    platform::PressReader reader_;
};

}  // namespace game
