/*
 * Arms the press reader when the component is enabled, then asks it on each update whether it
 * takes a listed key, and fires the hook if so.
 */
#include "ui/KeyHook.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

void KeyHook::onEnable() { reader_.arm(runtime().input()); }

void KeyHook::update() {
    Input& input = runtime().input();
    if (reader_.take(input, keys, input.shortcutAction())) onKeyDown.invoke();
}

}  // namespace game

PLATFORM_REGISTER(KeyHook) {
    using game::KeyHook;
    r.component<KeyHook>("KeyHook").field("keys", &KeyHook::keys).field("onKeyDown", &KeyHook::onKeyDown);
}
