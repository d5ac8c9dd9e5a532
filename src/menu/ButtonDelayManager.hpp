#pragma once
// ButtonDelayManager: the scene's button cooldown. Keeps the guarded buttons
// that are enabled and, whenever one of them is clicked, makes every listed
// button on an active object non-interactable for that guard's secondsDelay of
// scaled time. Cooldowns are not coordinated: each click starts its own, the
// first to end makes the buttons interactable again, and regaining the
// application focus does so at once. A button the cooldown switched off whose
// screen hid before the end gets its flag back too: when a cooldown ends, or when
// its screen shows again after the cooldowns have ended (a map left with BACK
// during the cooldown would otherwise come back with every node dead to taps).
#include "core/Singleton.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <vector>

namespace platform {
class Button;
}

namespace game {

class ButtonDelay;

class ButtonDelayManager : public platform::Component, public Singleton<ButtonDelayManager> {
public:
    platform::Notifier<ButtonDelay&> OnButtonClicked;

    void InsertIntoList(platform::Button* button);
    void RemoveIntoList(platform::Button* button);
    // Attaches a ButtonDelay to every button of the scene, inactive ones included,
    // that has none (`platformer scene guard-buttons` does the same to files).
    void SetButtonDelayScript();

    const std::vector<platform::Ref<platform::Button>>& cachedButtons() const { return _cachedButtons; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

private:
    void startCooldown(ButtonDelay& clicked);
    void ToogleButtons(bool canInteractable);
    platform::TimedRoutine DelayInteractable(float secondsDelay);

    std::vector<platform::Ref<platform::Button>> _cachedButtons;
    std::vector<platform::Ref<platform::Button>> heldOff_;  // switched off by a cooldown, not yet back
    int running_ = 0;                                      // cooldowns under way
    platform::Notifier<ButtonDelay&>::Token token_ = 0;
};

}  // namespace game
