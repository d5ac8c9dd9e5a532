/*
 * Forwards a bindable method call to the onStepFeel hook, keeping no state, so repeated calls
 * simply repeat the feedback.
 */
#include "hazards/StepEvent.hpp"

#include "platform/reflect/Registry.hpp"

namespace game {

void StepEvent::StepEventInvoke() { onStepFeel.invoke(); }

}  // namespace game

PLATFORM_REGISTER(StepEvent) {
    using game::StepEvent;
    r.component<StepEvent>("StepEvent")
        .field("onStepFeel", &StepEvent::onStepFeel)
        .method("StepEventInvoke", &StepEvent::StepEventInvoke);
}
