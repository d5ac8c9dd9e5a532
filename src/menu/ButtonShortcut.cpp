/*
 * Turns a key press, or a loss of focus, into a click on the first listed button that a tap could
 * reach. update and onApplicationFocus both go to Press, which asks reachable about each button in
 * list order and stops at the first success.
 */
#include "menu/ButtonShortcut.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRouter.hpp"

namespace game {
using namespace platform;

void ButtonShortcut::onEnable() { reader_.arm(runtime().input()); }

void ButtonShortcut::update() {
    Input& input = runtime().input();
    if (reader_.take(input, keys, input.shortcutAction())) Press();
}

void ButtonShortcut::onApplicationFocus(bool focused) {
    if (!focused && pressOnFocusLoss) Press();
}

void ButtonShortcut::Press() {
    for (const Ref<Button>& b : buttons)
        if (b && reachable(*b)) {
            b->press();
            // Stops here, since the press may bring up another listed button and the loop would go
            // on to press that too.
            return;
        }
}

bool ButtonShortcut::reachable(const Button& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable()) return false;
    const auto* rect = button.object().getComponent<RectTransform>();
    if (!rect) return true;  // not laid out on a canvas: nothing can cover it
    UiRouter& router = runtime().service<UiRouter>();
    const Rect px = rect->pixelRect();
    const Vec2 centre = px.center();
    const float scale = router.pointerScale();
    // The centre is in pixels and hitTest takes pointer units: with a scale of 2, a centre at
    // (400, 300) is tested at (200, 150).
    const SceneObject* hit = router.hitTest({centre.x / scale, centre.y / scale});
    // The press would go to the first element with a pointer handler at or above the hit.
    for (const SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<const PointerHandler*>(c.get()) && c->enabled()) return c.get() == &button;
    // Nothing was hit, or no enabled handler sits between the hit and the root.
    return false;
}

}  // namespace game

PLATFORM_REGISTER(ButtonShortcut) {
    using game::ButtonShortcut;
    r.component<ButtonShortcut>("ButtonShortcut")
        .field("keys", &ButtonShortcut::keys)
        .field("buttons", &ButtonShortcut::buttons)
        .field("pressOnFocusLoss", &ButtonShortcut::pressOnFocusLoss)
        .method("Press", &ButtonShortcut::Press);
}
