/*
 * Switches the listed buttons off after a click and back on when the wait ends. A click arrives
 * through OnButtonClicked, startCooldown launches the DelayInteractable routine, and that calls
 * ToogleButtons before and after its wait. _cachedButtons holds the listed buttons and heldOff_
 * those a cooldown has switched off, so a button that leaves the first while off is still found
 * through the second.
 */
#include "menu/ButtonDelayManager.hpp"

#include "menu/ButtonDelay.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/Button.hpp"

#include <algorithm>

namespace game {
using namespace platform;

void ButtonDelayManager::awake() { claimNewest(this); }

void ButtonDelayManager::onDestroy() { releaseInstance(this); }

void ButtonDelayManager::onEnable() {
    token_ = OnButtonClicked.add([this](ButtonDelay& d) { startCooldown(d); });
}

void ButtonDelayManager::onDisable() {
    OnButtonClicked.remove(token_);
    token_ = 0;
    running_ = 0;  // its routines stop with it
}

void ButtonDelayManager::onApplicationFocus(bool focused) {
    if (focused) ToogleButtons(true);
}

void ButtonDelayManager::InsertIntoList(Button* button) {
    if (!button) return;
    const bool listed = std::any_of(_cachedButtons.begin(), _cachedButtons.end(),
                                    [&](const Ref<Button>& b) { return b.get() == button; });
    if (!listed) _cachedButtons.emplace_back(button);
    // Shown again after the cooldown that switched it off has ended.
    if (running_ == 0) {
        // A cooldown that runs to its end empties heldOff_, so entries are left with running_ at
        // zero when onDisable stopped the routine halfway.
        const auto off =
            std::find_if(heldOff_.begin(), heldOff_.end(), [&](const Ref<Button>& b) { return b.get() == button; });
        if (off != heldOff_.end()) {
            heldOff_.erase(off);
            button->setInteractable(true);
        }
    }
}

// Leaves heldOff_ alone: a button hidden during a cooldown is no longer listed but can still get
// its flag back from there.
void ButtonDelayManager::RemoveIntoList(Button* button) {
    // Buttons destroyed since they were listed go first.
    std::erase_if(_cachedButtons, [](const Ref<Button>& b) { return !b; });
    const auto it = std::find_if(_cachedButtons.begin(), _cachedButtons.end(),
                                 [&](const Ref<Button>& b) { return b.get() == button; });
    if (it != _cachedButtons.end()) _cachedButtons.erase(it);
}

void ButtonDelayManager::SetButtonDelayScript() {
    for (Button* b : scene().findObjectsOfType<Button>(true))
        if (!b->object().getComponent<ButtonDelay>()) b->object().addComponent<ButtonDelay>();
}

void ButtonDelayManager::startCooldown(ButtonDelay& clicked) { startRoutine(DelayInteractable(clicked.secondsDelay)); }

void ButtonDelayManager::ToogleButtons(bool canInteractable) {
    for (const Ref<Button>& b : _cachedButtons)
        if (b && b->object().activeSelf()) {
            b->setInteractable(canInteractable);
            // Overlapping cooldowns would otherwise add the same button twice.
            if (!canInteractable && std::find(heldOff_.begin(), heldOff_.end(), b) == heldOff_.end())
                heldOff_.push_back(b);
        }
    if (!canInteractable) return;
    // Covers buttons that the loop above passed over because they were unlisted or inactive.
    for (const Ref<Button>& b : heldOff_)
        if (b) b->setInteractable(true);
    heldOff_.clear();
}

// Take two waits of 1 s begun at 0 and 0.4 s: the first switches the buttons on at 1.0 with
// running_ still 1, and the second does it again at 1.4.
TimedRoutine ButtonDelayManager::DelayInteractable(float secondsDelay) {
    ++running_;
    ToogleButtons(false);
    co_await WaitSeconds{secondsDelay};
    --running_;
    ToogleButtons(true);
}

}  // namespace game

PLATFORM_REGISTER(ButtonDelayManager) {
    using game::ButtonDelayManager;
    r.component<ButtonDelayManager>("ButtonDelayManager")
        .method("SetButtonDelayScript", &ButtonDelayManager::SetButtonDelayScript);
}
