/*
 * Reads the player's controls from one preferences string and writes them back, falling back to
 * the defaults as a whole whenever that string cannot be used.
 */
#include "platform/runtime/StoredBindings.hpp"

#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace platform {

ActionBindings loadBindings(const PrefsStore& prefs) {
    const PrefValue* stored = prefs.find(kBindingsKey);
    // A missing key is the ordinary case, so it is not logged, unlike the two failures below.
    if (!stored) return ActionBindings::defaults();
    if (stored->type != PrefType::String) {
        Log::errorf("input: the stored bindings ({}) are not text; playing with the default controls", kBindingsKey);
        return ActionBindings::defaults();
    }
    BindingsParse read = ActionBindings::fromText(stored->s);
    if (!read.bindings) {
        Log::errorf("input: the stored bindings ({}) are unusable: {}; playing with the default controls",
                    kBindingsKey, read.error);
        return ActionBindings::defaults();
    }
    return *read.bindings;
}

void storeBindings(PrefsStore& prefs, const ActionBindings& bindings) {
    // With no copy stored, a player on the defaults also follows them if a later build changes
    // them.
    if (bindings == ActionBindings::defaults())
        prefs.deleteKey(kBindingsKey);
    else
        prefs.setString(kBindingsKey, bindings.toText());
}

}  // namespace platform
