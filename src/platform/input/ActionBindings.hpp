#pragma once
// ActionBindings: which keys and controller buttons start each action of the game. The one
// table a rebinding changes; the device mix, every menu, panel and shortcut read it.
//
//   actions      left, right, up, down, jump, pause, confirm (next), back
//   slots        two keyboard keys and two controller codes per action (a primary and a
//                secondary; KeyCode::kNone leaves a slot unbound)
//   controller   its buttons (330 + N) and its d-pad (KeyCode::kPadUp..kPadRight); the left
//                stick always steers and is bound to nothing
//
// Two actions read at the same moment may not share a code: what play reads (the four
// directions, jump, pause) and what a menu reads (the directions, confirm, back), and pause
// with confirm, since a level reads both. Jump and confirm share Space and controller button
// 0 by default, and pause and back share Escape and Start, as no screen reads both of a pair.
//
// Scene data names keys by their default binding: a component that lists Escape stands for
// whichever of pause and back it reads, so a rebinding reaches it without touching the data
// (resolve()).
//
// Stored as text, one entry per action in any order, four codes each (keyboard, keyboard,
// controller, controller), 0 for an unbound slot:
//   left=276,97,352,0;right=275,100,353,0;...
#include "platform/input/KeyCode.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class Action : uint8_t { Left, Right, Up, Down, Jump, Pause, Confirm, Back };
inline constexpr std::size_t kActionCount = 8;
inline constexpr std::array<Action, kActionCount> kAllActions{Action::Left,  Action::Right,   Action::Up,
                                                              Action::Down,  Action::Jump,    Action::Pause,
                                                              Action::Confirm, Action::Back};

enum class BindingDevice : uint8_t { Keyboard, Controller };
inline constexpr int kSlotsPerDevice = 2;
inline constexpr std::size_t kCodesPerAction = 2 * kSlotsPerDevice;

// "left", "right", "up", "down", "jump", "pause", "confirm", "back".
std::string_view actionName(Action action);
std::optional<Action> actionNamed(std::string_view name);

// The device a code comes from: a controller's buttons and d-pad, else the keyboard.
BindingDevice deviceOf(int32_t code);
// A code a slot of that device can hold (kNone excluded).
bool bindable(BindingDevice device, int32_t code);

// Whether two actions are read at the same moment somewhere, so may not share a code.
bool readTogether(Action a, Action b);

struct BindingSlot {
    Action action = Action::Left;
    BindingDevice device = BindingDevice::Keyboard;
    int slot = 0;  // 0 primary, 1 secondary
    friend bool operator==(const BindingSlot&, const BindingSlot&) = default;
};

struct BindingsParse;

class ActionBindings {
public:
    ActionBindings();  // the defaults
    static const ActionBindings& defaults();

    int32_t code(const BindingSlot& at) const;
    // The action's four codes, keyboard first; unbound slots hold KeyCode::kNone.
    std::span<const int32_t, kCodesPerAction> codes(Action action) const {
        return std::span<const int32_t, kCodesPerAction>(codes_[static_cast<std::size_t>(action)]);
    }
    bool starts(Action action, int32_t code) const;

    // The slot of an action read together with `at`'s that holds `code` already (`at` itself
    // excluded); binding `code` there is refused.
    std::optional<BindingSlot> clash(const BindingSlot& at, int32_t code) const;
    // Puts `code` into the slot unless it clashes or the slot's device cannot hold it; the
    // clashing slot is returned then, and nothing changes. A wrong device changes nothing and
    // returns nullopt with *refused set.
    std::optional<BindingSlot> bind(const BindingSlot& at, int32_t code, bool* refused = nullptr);

    // Every code the listed codes stand for when read as `readAs`: a listed code that is one
    // of readAs's default codes brings all of its current codes, any other stands for itself.
    // Writes at most out.size() codes and returns how many (no duplicates).
    std::size_t resolve(std::span<const int32_t> listed, Action readAs, std::span<int32_t> out) const;

    // The stored form (see the top of this file) and its reader. A table that does not read,
    // leaves an action without a key or a controller code, or binds clashing codes is refused
    // with the reason.
    std::string toText() const;
    static BindingsParse fromText(std::string_view text);

    friend bool operator==(const ActionBindings&, const ActionBindings&) = default;

private:
    std::array<std::array<int32_t, kCodesPerAction>, kActionCount> codes_{};
    int32_t& at(const BindingSlot& s);
};

struct BindingsParse {
    std::optional<ActionBindings> bindings;
    std::string error;  // why not, when bindings is empty
};

}  // namespace platform
