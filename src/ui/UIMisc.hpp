#pragma once
// Show and hide hooks of an interface element: other components (and buttons,
// through ShowElement/HideElement) ask for the element to appear or go, and the
// designer decides how (fade, animation, sound, or just SetActive).
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

namespace game {

class UIMisc : public platform::Component {
public:
    platform::EventHook Enable;
    platform::EventHook Disable;

    // Bindable, so that a button or a toggle in scene data can run the hooks:
    // ShowElement runs Enable, HideElement runs Disable, SetShown(on) picks one.
    void ShowElement() { Enable.invoke(); }
    void HideElement() { Disable.invoke(); }
    void SetShown(bool on) { on ? Enable.invoke() : Disable.invoke(); }
    // For an element whose hooks switch its own object on and off (the frame-rate
    // label): hides it while its object is active, shows it otherwise.
    void Toggle() { SetShown(!object().activeSelf()); }
};

}  // namespace game
