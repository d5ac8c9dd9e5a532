/*
 * Turns pointer events and scripted presses into clicks. Pointer down marks the button held and
 * selects it in the UiRouter; clickOnPress then decides whether that event or the later pointer
 * click reaches click(). Code can call click() directly, past the checks that press() makes. The
 * visual state is not stored but worked out on demand from the interactable and held flags.
 */
#include "platform/ui/Button.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRouter.hpp"

namespace platform {

void Button::awake() {
    // A label set earlier is kept; otherwise the object's path names the hook.
    if (onClick.label().empty()) onClick.setLabel(object().path() + "/onClick");
    if (!targetGraphic) targetGraphic.reset(object().getComponent<Image>());
}

void Button::onDisable() { pressed_ = false; }

void Button::setInteractable(bool on) {
    interactable_ = on;
    // Without this, a button made interactable again would show as pressed with no new pointer
    // down.
    if (!on) pressed_ = false;
}

void Button::click() {
    // A click whose hooks lead back to this button would never end: the chain is
    // cut where it comes back, and said once.
    if (clicking_) {
        // The flag is never reset, so later loops of this button are cut silently.
        if (!reportedLoop_)
            Log::errorf("{}: a click of this button led back to itself; the chain is cut", object().path());
        reportedLoop_ = true;
        return;
    }
    // Stays set through the hook and the callbacks, so a click() from either one is cut.
    clicking_ = true;
    onClick.invoke();
    onClickCallbacks.notify();
    clicking_ = false;
}

bool Button::press() {
    if (!isActiveAndEnabled()) {
        Log::infof("{}: the button is not active; the press is ignored", object().path());
        return false;
    }
    if (!interactable_) {
        Log::infof("{}: the button is not interactable; the press is ignored", object().path());
        return false;
    }
    click();
    return true;
}

ButtonVisualState Button::state() const {
    // Disabled wins over a held pointer.
    if (!interactable_) return ButtonVisualState::Disabled;
    return pressed_ ? ButtonVisualState::Pressed : ButtonVisualState::Normal;
}

Color Button::stateColor() const {
    switch (state()) {
        case ButtonVisualState::Normal:
            return normalColor;
        case ButtonVisualState::Pressed:
            return pressedColor;
        case ButtonVisualState::Disabled:
            return disabledColor;
    }
    return normalColor;
}

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    // Held and selected are set before the click, so its hooks already see both.
    runtime().service<UiRouter>().setSelected(&object());
    if (clickOnPress && isActiveAndEnabled()) click();
}

void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::onPointerClick(const PointerEvent&) {
    // Tests the opposite of onPointerDown, so a press and release clicks once, not twice.
    if (!clickOnPress && interactable_ && isActiveAndEnabled()) click();
}

void Button::registerType(Registry& r) {
    r.component<Button>("Button")
        .field("interactable", &Button::interactable_)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("clickOnPress", &Button::clickOnPress)
        .field("onClick", &Button::onClick)
        .method("Click", &Button::Click)
        .method("SetInteractable", &Button::SetInteractable);
}

}  // namespace platform

PLATFORM_REGISTER(Button) { platform::Button::registerType(r); }
