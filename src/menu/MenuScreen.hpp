#pragma once
// A menu screen's own hook, played each time the screen is shown, however it was
// shown (a button, MenuManager.setMenu at start-up, a designer's animation). The
// level map uses it to apply the map state whenever it opens.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class MenuScreen : public platform::Component {
public:
    platform::EventHook onShown;

    void onEnable() override { onShown.invoke(); }
};

}  // namespace game
