#pragma once
// Button: a pressable element. A click invokes the designer's onClick hook, then
// the code callbacks. Pointer clicks and scripted {"click": PATH} presses do
// nothing while the button is not interactable; click() from code always runs
// (controller navigation presses the selected button that way). A pointer
// clicks on release over the button, or on the press with clickOnPress.
#include "platform/hook/EventHook.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace platform {

class Image;
class Registry;

enum class ButtonVisualState { Normal, Pressed, Disabled };

class Button : public Component, public PointerHandler {
public:
    EventHook onClick;
    Notifier<> onClickCallbacks;
    // Tinted by the state's colour; the Image on the button's own object when unset.
    Ref<Image> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Click when the pointer lands instead of when it lifts over the button:
    // for action buttons under a thumb (jump), where the release comes too late.
    bool clickOnPress = false;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // Invokes the click from code, interactable or not.
    void click();
    // A press the way a pointer would make it: only on an active, interactable
    // button. Returns whether it clicked.
    bool press();

    // For the presenter.
    ButtonVisualState state() const;
    Color stateColor() const;

    void awake() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

    // Bindable.
    void Click() { click(); }
    void SetInteractable(bool on) { setInteractable(on); }

    static void registerType(Registry& r);

private:
    bool interactable_ = true;
    bool pressed_ = false;  // a pointer is held down on it
    bool clicking_ = false;  // inside its own click
    bool reportedLoop_ = false;
};

}  // namespace platform
