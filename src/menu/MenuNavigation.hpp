#pragma once
// MenuNavigation: drives a touch screen with a controller or the keyboard. The
// screen's buttons sit in three rows; "Horizontal" moves within a row (wrapping),
// "Vertical" moves between rows (TOP and BOTTOM are reached only from MIDDLE and
// never when empty, nor when every button of the row is hidden, as an edition hides
// its panels), and the press key clicks the selected button. Entering a row
// always lands on its first button. Moves are spaced by selectionDelay seconds of
// scaled time, so a frozen game (time scale 0) takes one move and then waits.
// The screen takes only presses and pushes that began after it showed, and a
// press it acts on is taken from every other reader (PressReader). The press keys
// listed here are confirm's defaults and follow its bindings (ActionBindings).
#include "menu/MenuButtonRow.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/PressReader.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace game {

enum class NavigationLayer { TOP = 0, MIDDLE = 1, BOTTOM = 2 };

class MenuNavigation : public platform::Component {
public:
    float inputThreshold = 0.5f;    // an axis counts when its absolute value is strictly greater
    float nextSelectionTime = 0.f;  // scaled game time (s) from which the next move is taken
    float selectionDelay = 0.5f;    // seconds between moves
    int32_t activateButton = platform::KeyCode::kJoystickButton0;  // controller button 0
    // The keyboard presses the selected button too (the controller key alone
    // would leave a keyboard player stuck on every panel).
    std::vector<int32_t> keyboardActivateKeys{platform::KeyCode::kReturn, platform::KeyCode::kSpace};
    // Count the delay in real time: a panel shown while the game is frozen (the
    // pause panel) would otherwise take one move and then none until it closes.
    bool unscaledTime = false;
    MiddleMenuButtonRow middleMenuButtons;
    MenuButtonRow topMenuButtons;
    MenuButtonRow bottomMenuButtons;
    NavigationLayer navigationLayer = NavigationLayer::MIDDLE;
    int32_t currentIndex = 0;

    void onEnable() override;
    void start() override;
    void update() override;

    // The current row (the middle one before start).
    const MenuButtonRow& currentRow() const {
        return _currentMenuButtons ? *_currentMenuButtons : static_cast<const MenuButtonRow&>(middleMenuButtons);
    }

private:
    bool pressWentDown();
    bool moveDue(double now) const;
    void press();
    void delayNextMove(double now);
    void moveRight();
    void moveLeft();
    void moveVertical(float v);
    void switchRow(NavigationLayer layer, MenuButtonRow& row);
    void showHighlight(int32_t k);
    // False (with one error line) when a listed button has no MenuButtonNavigation.
    bool rowIsNavigable(const MenuButtonRow& row);
    void focusSelected();
    void followHiddenSelection();
    const char* selectedName() const;
    void configurationError(const std::string& what);

    MenuButtonRow* _currentMenuButtons = nullptr;
    // nextSelectionTime kept in the clock's precision: a float would round a
    // frame at exactly the delay to just before it.
    double nextMove_ = 0;
    bool reported_ = false;  // a configuration error is logged once, not every frame
    bool highlightShown_ = false;  // a move has shown the selection since the panel started
    platform::PressReader reader_;
};

}  // namespace game
