#pragma once
// One character's panel on the selection screen. Whenever the panel becomes
// active it makes its character the menu's current one and presents it as
// owned or locked; the other hooks are played by MenuManager.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>

namespace game {

class charactersmenu : public platform::Component {
public:
    int32_t myIndex = 0;  // the character index; equal to the panel's place in MenuManager.characters
    platform::EventHook ImUnlocked;
    platform::EventHook ImLocked;
    platform::EventHook GetBought;
    platform::EventHook GetSelectedn;
    platform::EventHook TurnOff;

    void onEnable() override;
};

}  // namespace game
