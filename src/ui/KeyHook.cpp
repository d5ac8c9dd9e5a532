/*
 * Goes through the listed keys each frame and invokes the hook at the first one that went down,
 * leaving the rest unasked.
 */
#include "ui/KeyHook.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

void KeyHook::update() {
    const Input& input = runtime().input();
    for (int32_t k : keys)
        if (input.getKeyDown(k)) {
            onKeyDown.invoke();
            return;
        }
}

}  // namespace game

PLATFORM_REGISTER(KeyHook) {
    using game::KeyHook;
    r.component<KeyHook>("KeyHook").field("keys", &KeyHook::keys).field("onKeyDown", &KeyHook::onKeyDown);
}
