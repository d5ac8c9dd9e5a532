#pragma once
// The name a player reads for a key or a controller code, in the current language: letters
// and digits as printed on the key, named keys from the "key." texts of the localization
// tables, the controller's buttons by the letters printed on a pad. Used wherever the game
// names a binding (the controls page, the tutorial's lines).
#include "platform/input/ActionBindings.hpp"

#include <cstdint>
#include <string>

namespace platform {
class LocalizationService;
}

namespace game {

std::string keyName(platform::LocalizationService& texts, int32_t code);
// The action's bound codes of one device joined with " / " ("←/A"); the unbound text when none.
std::string boundKeys(platform::LocalizationService& texts, const platform::ActionBindings& bindings,
                      platform::Action action, platform::BindingDevice device);
// The localization key of an action's name ("controls.action.jump").
std::string actionTextKey(platform::Action action);

}  // namespace game
