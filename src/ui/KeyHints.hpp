#pragma once
// KeyHints: the tutorial's lines that name keys, worded anew when the player has rebound
// what they name. A line is shown as written (its own localization) while the keys of the
// actions it names are bound as by default; otherwise its "hint." wording takes the keys
// bound now, so "Jump with Space." reads "Jump with X." after jump moved to X.
#include "platform/input/ActionBindings.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class LocalizationService;
}

namespace game {

struct KeyHint {
    std::string key;                     // the localization key to show
    std::vector<std::string> arguments;  // the bound keys it names, empty for a line as written
};

KeyHint keyHint(std::string_view line, const platform::ActionBindings& bindings, platform::LocalizationService& texts);

}  // namespace game
