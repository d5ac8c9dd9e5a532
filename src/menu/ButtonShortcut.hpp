#pragma once
// ButtonShortcut: a key that presses a button the way a finger would. When one
// of `keys` goes down, the first of `buttons` that a tap at its centre would
// reach (active, interactable, not covered by another element) is clicked. A
// level lists its pause panel's resume button, then the heads-up display's pause
// button: Escape or the controller's Start opens the pause panel and closes it
// again, and does nothing while a dialog covers the screen. The listed keys are the
// defaults of pause (in a level) or back (in the menus) and follow that action's
// bindings (Input::shortcutAction). With
// `pressOnFocusLoss`, the window or tab losing focus presses it too: a level lists
// only its pause button there, so leaving the game pauses it and coming back
// finds the pause panel.
#include "platform/input/KeyCode.hpp"
#include "platform/input/PressReader.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <vector>

namespace platform {
class Button;
}

namespace game {

class ButtonShortcut : public platform::Component {
public:
    static constexpr int32_t kControllerStart = platform::KeyCode::joystickButton(7);

    std::vector<int32_t> keys{platform::KeyCode::kEscape, kControllerStart};
    std::vector<platform::Ref<platform::Button>> buttons;
    bool pressOnFocusLoss = false;

    void onEnable() override;
    void update() override;
    void onApplicationFocus(bool focused) override;
    // Presses the first reachable button now; bound where one navigation slot stands
    // for whichever of two buttons shows (a sound switch's pair, the shop's PLAY or BUY).
    void Press();

    // Whether a tap at the button's centre would reach it now.
    bool reachable(const platform::Button& button) const;

private:
    platform::PressReader reader_;  // only presses made since the shortcut showed
};

}  // namespace game
