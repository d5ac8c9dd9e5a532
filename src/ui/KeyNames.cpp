/*
 * Turns key codes into text for the player. keyName tries the unbound code, then the keys with a
 * worded name, then ranges of codes, and ends in a text carrying the bare number, so an unknown
 * code still shows something. boundKeys builds on it to join the names of an action's slots on one
 * device.
 */
#include "ui/KeyNames.hpp"

#include "platform/input/KeyCode.hpp"
#include "platform/loc/LocalizationService.hpp"

#include <array>
#include <string_view>

namespace game {
using platform::KeyCode;

namespace {

// The labels printed on a pad, by the game's button numbers (empty: named by number).
constexpr std::array<std::string_view, 19> kPadLabels{"A",  "B",  "X",     "Y",  "LB", "RB", "SELECT",
                                                      "START", "L3", "R3", "HOME", "", "", "",
                                                      "",   "",   "",      "LT", "RT"};

// Gives a localization key, not the text itself. An empty view tells keyName to go on to the
// ranges. Left and right modifiers share one name.
std::string_view namedKey(int32_t code) {
    switch (code) {
        case KeyCode::kSpace: return "key.space";
        case KeyCode::kReturn: return "key.return";
        case KeyCode::kKeypadEnter: return "key.keypadenter";
        case KeyCode::kEscape: return "key.escape";
        case KeyCode::kBackspace: return "key.backspace";
        case KeyCode::kTab: return "key.tab";
        case KeyCode::kDelete: return "key.delete";
        case KeyCode::kUpArrow: return "key.up";
        case KeyCode::kDownArrow: return "key.down";
        case KeyCode::kLeftArrow: return "key.left";
        case KeyCode::kRightArrow: return "key.right";
        case KeyCode::kLeftShift: case KeyCode::kRightShift: return "key.shift";
        case KeyCode::kLeftControl: case KeyCode::kRightControl: return "key.ctrl";
        case KeyCode::kLeftAlt: case KeyCode::kRightAlt: return "key.alt";
        case KeyCode::kPadUp: return "pad.up";
        case KeyCode::kPadDown: return "pad.down";
        case KeyCode::kPadLeft: return "pad.left";
        case KeyCode::kPadRight: return "pad.right";
        default: return {};
    }
}

}  // namespace

std::string keyName(platform::LocalizationService& texts, int32_t code) {
    if (code == KeyCode::kNone) return texts.text("controls.unbound");
    if (const std::string_view key = namedKey(code); !key.empty()) return texts.text(key);
    // The offset from kA picks the capital letter: kA + 2 gives "C".
    if (code >= KeyCode::kA && code <= KeyCode::kZ) return std::string(1, static_cast<char>('A' + (code - KeyCode::kA)));
    // Here the code is itself the character. The two ends are left out because namedKey has
    // already answered for space and delete.
    if (code > KeyCode::kSpace && code < KeyCode::kDelete) return std::string(1, static_cast<char>(code));
    if (code >= KeyCode::kKeypad0 && code <= KeyCode::kKeypad0 + 9)
        return texts.text("key.keypad", std::to_string(code - KeyCode::kKeypad0));
    // Fifteen keys: kF1 + 14 is the last and gives "F15".
    if (code >= KeyCode::kF1 && code < KeyCode::kF1 + 15) return "F" + std::to_string(code - KeyCode::kF1 + 1);
    if (code >= KeyCode::kJoystickButton0 && code <= KeyCode::kJoystickButton19) {
        const auto n = static_cast<std::size_t>(code - KeyCode::kJoystickButton0);
        // Button 19 lies past the 19 labels, hence the size check, and 11 to 16 have empty ones;
        // these are named by number.
        if (n < kPadLabels.size() && !kPadLabels[n].empty()) return std::string(kPadLabels[n]);
        return texts.text("pad.button", std::to_string(n));
    }
    return texts.text("key.code", std::to_string(code));
}

std::string boundKeys(platform::LocalizationService& texts, const platform::ActionBindings& bindings,
                      platform::Action action, platform::BindingDevice device) {
    std::string out;
    for (int slot = 0; slot < platform::kSlotsPerDevice; ++slot) {
        const int32_t code = bindings.code({action, device, slot});
        // Skipping empty slots before the separator is added keeps a key bound only in a later
        // slot from showing with a leading " / ".
        if (code == KeyCode::kNone) continue;
        if (!out.empty()) out += " / ";
        out += keyName(texts, code);
    }
    return out.empty() ? texts.text("controls.unbound") : out;
}

std::string actionTextKey(platform::Action action) {
    return "controls.action." + std::string(platform::actionName(action));
}

}  // namespace game
