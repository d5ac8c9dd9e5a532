// The step entry point as animation or scene data reaches it: by name, through a
// wired call, once per call.
#include "hazards/InteractableWorld.hpp"

#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

using namespace interactabletest;

TEST(StepEvent, EveryCallFromDataPlaysTheStepFeedbackOnce) {
    InteractableWorld world;
    world.build({object("Walker", {0, 0},
                        {component("AudioSource", {{"clip", "land"}, {"playOnAwake", false}}),
                         component("StepEvent",
                                   {{"onStepFeel", {{{"target", "Walker"}, {"method", "AudioSource.PlayOneShot"}}}}})}),
                 object("Footfall", {0, 0},
                        {component("Button", {{"onClick", {{{"target", "Walker"}, {"method", "StepEvent.StepEventInvoke"}}}}})})});
    auto& footfall = *world.component<platform::Button>("Footfall");
    footfall.click();
    footfall.click();
    EXPECT_EQ(world.hookCount("Walker/onStepFeel"), 2);
}
