#pragma once
// An entry point for animation data: each call plays the step feedback
// (footstep dust, a thud), whatever drives it.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class StepEvent : public platform::Component {
public:
    platform::EventHook onStepFeel;

    // Bindable; nothing in code calls it.
    void StepEventInvoke();
};

}  // namespace game
