#pragma once
// ButtonDelay: guards the button on its own object. While enabled the button is
// on the scene manager's list; a click on it starts the manager's cooldown.
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Button;
}

namespace game {

class ButtonDelayManager;

class ButtonDelay : public platform::Component {
public:
    float secondsDelay = 1.f;  // the cooldown a click on this button starts
    platform::Ref<platform::Button> _button;
    platform::Ref<ButtonDelayManager> buttonDelayManager;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void clicked();
    // The scene's manager, or null with one error line (a guard without a manager does nothing).
    ButtonDelayManager* manager();

    platform::Notifier<>::Token clickToken_ = 0;
    bool reported_ = false;
};

}  // namespace game
