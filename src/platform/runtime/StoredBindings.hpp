#pragma once
// The player's bindings (ActionBindings) kept in the preferences as the runtime's own key
// "platform.bindings" (a string in ActionBindings' stored form), beside the game's keys and
// never one of them. Absent while the bindings are the defaults.
#include "platform/input/ActionBindings.hpp"

#include <string_view>

namespace platform {

class PrefsStore;

inline constexpr std::string_view kBindingsKey = "platform.bindings";

// The stored bindings; the defaults when none are stored, and also when the stored ones
// are unreadable, not a string, or leave an action unbound, with one log line saying why.
ActionBindings loadBindings(const PrefsStore& prefs);
// Stores them (the defaults by removing the key, so a first start and a reset read alike).
void storeBindings(PrefsStore& prefs, const ActionBindings& bindings);

}  // namespace platform
