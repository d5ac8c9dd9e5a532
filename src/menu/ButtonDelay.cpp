/*
 * Puts the button of its object on the manager's list while enabled, and reports clicks on it to
 * the manager, which runs the cooldown. Manager and button are looked up on creation. Listing
 * follows enable and disable, while the click callback is added once at start-up and stays until
 * destruction.
 */
#include "menu/ButtonDelay.hpp"

#include "menu/ButtonDelayManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"

namespace game {
using namespace platform;

void ButtonDelay::awake() {
    buttonDelayManager.reset(scene().findObjectOfType<ButtonDelayManager>());
    _button.reset(object().getComponent<Button>());
}

ButtonDelayManager* ButtonDelay::manager() {
    if (ButtonDelayManager* m = buttonDelayManager.get()) return m;
    // A manager found at creation and gone since went with its scene (an unload
    // disables the guards after it): nothing to report.
    if (buttonDelayManager.handle().slot != 0) return nullptr;
    // Enabling, disabling and clicking all ask for the manager, so the flag keeps a scene without
    // one to a single error line per component.
    if (!reported_) {
        reported_ = true;
        Log::errorf("{}: ButtonDelay: the scene has no ButtonDelayManager; the button is not guarded", object().path());
    }
    return nullptr;
}

void ButtonDelay::onEnable() {
    if (ButtonDelayManager* m = manager()) m->InsertIntoList(_button.get());
}

void ButtonDelay::start() {
    if (Button* b = _button.get()) clickToken_ = b->onClickCallbacks.add([this] { clicked(); });
}

void ButtonDelay::onDisable() {
    if (ButtonDelayManager* m = manager()) m->RemoveIntoList(_button.get());
}

void ButtonDelay::onDestroy() {
    // The button may already be destroyed, and a zero token means start never added a callback.
    if (Button* b = _button.get(); b && clickToken_) b->onClickCallbacks.remove(clickToken_);
}

void ButtonDelay::clicked() {
    ButtonDelayManager* m = manager();
    // The component itself is passed, so the manager can read this button's own secondsDelay.
    if (m && m->OnButtonClicked.size() > 0) m->OnButtonClicked.notify(*this);
}

}  // namespace game

PLATFORM_REGISTER(ButtonDelay) {
    using game::ButtonDelay;
    r.component<ButtonDelay>("ButtonDelay")
        .field("secondsDelay", &ButtonDelay::secondsDelay)
        .field("_button", &ButtonDelay::_button)
        .field("buttonDelayManager", &ButtonDelay::buttonDelayManager);
}
