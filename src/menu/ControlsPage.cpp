/*
 * Runs the page as two modes switched by waiting_: while it is empty, update reads navigation, and
 * once Choose sets it, update only looks for a new code. A cell's index carries the data through
 * both modes: row times kColumns plus column, turned by slotOf into an action, device and slot. A
 * found code goes to bindCode, which ends the wait and either keeps the old bindings or passes a
 * changed copy to apply. Labels are redrawn from the input's live bindings, so they must be
 * refreshed after those change.
 */
#include "menu/ControlsPage.hpp"

#include "ui/KeyNames.hpp"
#include "menu/MenuButtonNavigation.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/StoredBindings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRouter.hpp"

#include <algorithm>
#include <cmath>

namespace game {
using namespace platform;

namespace {

constexpr int kActionRows = static_cast<int>(kActionCount);

// Null when the button has no "Label" child or that child has no Text; callers check before
// writing.
Text* labelOf(const Button& b) {
    SceneObject* label = b.object().findChild("Label");
    return label ? label->getComponent<Text>() : nullptr;
}

// Accepts null, so select can pass on whatever selectedButton finds; a button without
// MenuButtonNavigation simply shows no highlight.
void feel(Button* b, bool selected) {
    if (!b) return;
    if (auto* nav = b->object().getComponent<MenuButtonNavigation>()) selected ? nav->SelectedFeel() : nav->UnselectedFeel();
}

std::string slotName(const BindingSlot& s) {
    return fmt::format("{} {} {}", actionName(s.action), s.device == BindingDevice::Keyboard ? "key" : "controller",
                       s.slot + 1);
}

}  // namespace

int ControlsPage::rowCount() const { return kActionRows + 1; }

// The cell must lie inside the grid, since kAllActions is indexed unchecked. Cell 6 is row 1,
// column 2: the second action's first controller slot, as columns 0 and 1 are its keys.
BindingSlot ControlsPage::slotOf(int32_t cell) const {
    const int column = cell % kColumns;
    return {kAllActions[static_cast<std::size_t>(cell / kColumns)],
            column < kSlotsPerDevice ? BindingDevice::Keyboard : BindingDevice::Controller, column % kSlotsPerDevice};
}

// Null when the cell list is too short for the selection or the reference is unset.
Button* ControlsPage::selectedButton() const {
    if (row_ == kActionRows) return column_ == 0 ? resetButton.get() : backButton.get();
    const auto i = static_cast<std::size_t>(row_ * kColumns + column_);
    return i < cells.size() ? cells[i].get() : nullptr;
}

void ControlsPage::onEnable() {
    // A wrong count is only reported; the page still opens, and the methods that index the cells
    // check the list's size themselves.
    if (cells.size() != kActionCount * kColumns)
        Log::errorf("{}: ControlsPage: {} cells listed, {} expected (four for each action)", object().path(),
                    cells.size(), kActionCount * kColumns);
    if (SceneObject* c = covered.get()) c->setActive(false);
    reader_.arm(runtime().input());
    waiting_.reset();
    lastH_ = lastV_ = 0;
    showLabels();
    say(runtime().service<LocalizationService>().text("controls.help"));
    // row_ and column_ survive a closing, so this also takes the highlight off the cell selected
    // last time.
    select(0, 0);
}

// Undoes onEnable here rather than in Close, so the covered screen also returns when something
// else disables the page. Dropping the wait makes the next opening start with navigation.
void ControlsPage::onDisable() {
    waiting_.reset();
    if (SceneObject* c = covered.get()) c->setActive(true);
}

void ControlsPage::Close() { object().setActive(false); }

void ControlsPage::select(int row, int column) {
    // The old highlight must go before row_ and column_ change, because selectedButton reads them.
    feel(selectedButton(), false);
    row_ = std::clamp(row, 0, rowCount() - 1);
    // The last row has two buttons, so the column limit depends on the row just clamped. Requests
    // past an edge stop there and do not wrap.
    const int columns = row_ == kActionRows ? 2 : kColumns;
    column_ = std::clamp(column, 0, columns - 1);
    Button* b = selectedButton();
    feel(b, true);
    if (b) runtime().service<UiRouter>().setSelected(&b->object());
}

void ControlsPage::move(int rows, int columns) {
    // For example, going down from column 2 of the last action row gives column 1, BACK; going up
    // again gives column 3, not 2.
    int column = column_;
    // Between the grid and the last row the selection keeps its side.
    if (rows > 0 && row_ == kActionRows - 1) column = column_ < kColumns / 2 ? 0 : 1;
    if (rows < 0 && row_ == kActionRows) column = column_ == 0 ? 0 : kColumns - 1;
    select(row_ + rows, column + columns);
}

void ControlsPage::showLabels() {
    auto& texts = runtime().service<LocalizationService>();
    const ActionBindings& b = runtime().input().bindings();
    // Both bounds matter: a short list must not be overrun, and surplus cells have no slot for
    // slotOf to return.
    for (std::size_t i = 0; i < cells.size() && i < kActionCount * kColumns; ++i)
        if (Button* cell = cells[i].get())
            if (Text* label = labelOf(*cell)) label->setText(keyName(texts, b.code(slotOf(static_cast<int32_t>(i)))));
}

void ControlsPage::say(const std::string& text) {
    if (Text* t = message.get()) t->setText(text);
}

// Ignores an index outside the list or the grid, so a badly bound click changes nothing. Otherwise
// it selects the cell, starts the wait that update serves, asks for a press of the right device
// and puts dots in place of the cell's code.
void ControlsPage::Choose(int32_t cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size() || cell >= kActionRows * kColumns) return;
    select(cell / kColumns, cell % kColumns);
    waiting_ = cell;
    Input& input = runtime().input();
    waitingSince_ = input.pressMark();  // the press that chose the cell is not its new code
    const BindingSlot s = slotOf(cell);
    auto& texts = runtime().service<LocalizationService>();
    say(texts.text(s.device == BindingDevice::Keyboard ? "controls.waitkey" : "controls.waitpad",
                   texts.text(actionTextKey(s.action))));
    if (Button* b = cells[static_cast<std::size_t>(cell)].get())
        if (Text* label = labelOf(*b)) label->setText("...");
}

void ControlsPage::Reset() {
    apply(ActionBindings::defaults());
    Log::infof("ControlsPage: the default controls are back");
    say(runtime().service<LocalizationService>().text("controls.resetdone"));
}

// The input takes the bindings before the labels are redrawn, because showLabels reads them back
// from it.
void ControlsPage::apply(const ActionBindings& bindings) {
    runtime().input().setBindings(bindings);
    storeBindings(runtime().prefs(), bindings);
    showLabels();
}

// Needs waiting_ to be set, which update guarantees by calling takeCode only then. The wait is
// over whatever the outcome; each of the three exits redraws the labels, which removes the dots.
void ControlsPage::bindCode(int32_t code) {
    const int32_t cell = *waiting_;
    waiting_.reset();
    // Nothing pressed since waiting began reaches any other reader of this frame or the next.
    reader_.arm(runtime().input());
    auto& texts = runtime().service<LocalizationService>();
    const BindingSlot s = slotOf(cell);
    if (deviceOf(code) != s.device) {
        showLabels();
        say(texts.text("controls.unchanged"));
        Log::infof("ControlsPage: {} kept (a press of the other device)", slotName(s));
        return;
    }
    // bind works on a copy, so a refused code leaves the live and the stored bindings untouched.
    ActionBindings next = runtime().input().bindings();
    bool refused = false;
    // When refused, other holds the slot that already uses the code, or nothing if the code does
    // not suit the device; the message then names the cell's own action.
    if (auto other = next.bind(s, code, &refused); refused) {
        showLabels();
        const std::string key = keyName(texts, code);
        const std::string owner = texts.text(actionTextKey(other ? other->action : s.action));
        // The views point into key and owner, so those strings need to be named locals that
        // outlive the call to text.
        const std::string_view args[] = {key, owner};
        say(texts.text("controls.clash", std::span(args)));
        Log::infof("ControlsPage: {} refused for {}: {}", code, slotName(s),
                   other ? "already bound to " + slotName(*other) : std::string("not a code of its device"));
        return;
    }
    apply(next);
    const std::string action = texts.text(actionTextKey(s.action));
    const std::string key = keyName(texts, code);
    const std::string_view args[] = {action, key};
    say(texts.text("controls.bound", std::span(args)));
    Log::infof("ControlsPage: {} bound to {}", slotName(s), code);
}

// Tries codes upward from 1 and stops at the first one taken, so of two keys pressed together the
// lower code wins. With no press the page keeps waiting.
void ControlsPage::takeCode() {
    Input& input = runtime().input();
    for (int32_t code = 1; code < KeyCode::kLimit; ++code)
        if (input.takeKeyDown(code, waitingSince_)) return bindCode(code);
}

void ControlsPage::update() {
    // Comes before the Back and Confirm checks, so the keys of those actions can be bound too
    // instead of closing the page or choosing again.
    if (waiting_) return takeCode();
    Input& input = runtime().input();
    if (reader_.take(input, Action::Back)) return Close();
    if (reader_.take(input, Action::Confirm)) {
        // In the grid, row 2 and column 1 choose cell 9; in the last row the selected button is
        // clicked instead.
        if (row_ < kActionRows) return Choose(row_ * kColumns + column_);
        if (Button* b = selectedButton()) b->click();
        return;
    }
    const float h = reader_.push(input, "Horizontal", inputThreshold);
    const float v = reader_.push(input, "Vertical", inputThreshold);
    // Reports a push only as the axis crosses the threshold, so holding it moves one step. At
    // threshold 0.5, the readings 0, 0.8, 0.9, 0.2, -0.7 give 0, 1, 0, 0, -1. last is updated on
    // every call, or a held axis would keep counting as fresh.
    const auto pushed = [&](float now, float& last) {
        const bool fresh = std::fabs(now) > inputThreshold && std::fabs(last) <= inputThreshold;
        last = now;
        return fresh ? (now > 0 ? 1 : -1) : 0;
    };
    const int dx = pushed(h, lastH_), dy = pushed(v, lastV_);
    // A positive vertical push means up, while rows count downward, hence the minus sign.
    if (dx || dy) move(-dy, dx);
}

}  // namespace game

PLATFORM_REGISTER(ControlsPage) {
    using game::ControlsPage;
    r.component<ControlsPage>("ControlsPage")
        .field("cells", &ControlsPage::cells)
        .field("resetButton", &ControlsPage::resetButton)
        .field("backButton", &ControlsPage::backButton)
        .field("message", &ControlsPage::message)
        .field("covered", &ControlsPage::covered)
        .field("inputThreshold", &ControlsPage::inputThreshold)
        .method("Choose", &ControlsPage::Choose)
        .method("Reset", &ControlsPage::Reset)
        .method("Close", &ControlsPage::Close);
}
