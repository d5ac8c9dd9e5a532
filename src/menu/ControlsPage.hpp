#pragma once
// ControlsPage: the page of the options screen where a player rebinds the controls. A grid
// of cells, one row per action (ActionBindings' order) and four cells to a row: two keys, two
// controller codes. Choosing a cell (a click, or confirm on the selected one) waits for the
// next press; a press of the cell's device binds it unless another action read at the same
// time uses it (the page then says which, and nothing changes); a press of the other
// device leaves the cell as it was, so a player with either device alone is never stuck.
// RESET restores the defaults; BACK (or the back action) closes the page.
//
// The page moves its own selection: the directions move between cells, and RESET and
// BACK form a last row below the grid. The screen it covers (`covered`, the options screen's
// navigation and shortcut) is switched off while it shows, so no press reaches both.
// Every change is applied at once and stored (StoredBindings).
#include "platform/input/ActionBindings.hpp"
#include "platform/input/PressReader.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class ControlsPage : public platform::Component {
public:
    static constexpr int kColumns = 4;  // key 1, key 2, controller 1, controller 2

    std::vector<platform::Ref<platform::Button>> cells;  // kColumns per action, row by row
    platform::Ref<platform::Button> resetButton;
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::Text> message;
    platform::Ref<platform::SceneObject> covered;
    float inputThreshold = 0.5f;  // an axis moves the selection past this push

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Bindable: a cell's click (its index in `cells`) waits for the cell's new code.
    void Choose(int32_t cell);
    void Reset();
    void Close();

    // The cell waiting for a press, if any.
    std::optional<int32_t> waiting() const { return waiting_; }

private:
    int rowCount() const;  // the action rows and the last row
    platform::Button* selectedButton() const;
    platform::BindingSlot slotOf(int32_t cell) const;
    void select(int row, int column);
    void move(int rows, int columns);
    void showLabels();
    void say(const std::string& text);
    void takeCode();
    void bindCode(int32_t code);
    void apply(const platform::ActionBindings& bindings);

    platform::PressReader reader_;
    std::optional<int32_t> waiting_;
    platform::PressMark waitingSince_ = 0;
    int row_ = 0, column_ = 0;
    float lastH_ = 0, lastV_ = 0;
};

}  // namespace game
