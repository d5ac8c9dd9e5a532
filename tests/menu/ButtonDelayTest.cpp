// The button cooldown: a click on any guarded button makes every guarded button
// non-interactable for that guard's delay of scaled time; overlapping cooldowns
// are not coordinated and regaining the focus ends them.
#include "support/TestWorld.hpp"

#include "menu/ButtonDelay.hpp"
#include "menu/ButtonDelayManager.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <string>

using game::ButtonDelay;
using game::ButtonDelayManager;
using platform::Button;
using testsupport::TestWorld;

namespace {

// A (3 s) and B (1 s) and C (1 s) are guarded, Plain is not; Panel/D (1 s) sits in a panel.
const char* kGuarded = R"({"name": "menu", "objects": [
  {"name": "Delays", "components": [{"type": "ButtonDelayManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "A", "components": [{"type": "Button"}, {"type": "ButtonDelay", "fields": {"secondsDelay": 3}}]},
    {"name": "B", "components": [{"type": "Button"}, {"type": "ButtonDelay"}]},
    {"name": "C", "components": [{"type": "Button"}, {"type": "ButtonDelay"}]},
    {"name": "Plain", "components": [{"type": "Button"}]},
    {"name": "Panel", "children": [
      {"name": "D", "components": [{"type": "Button"}, {"type": "ButtonDelay"}]}]}]}]})";

// Gives the application its focus back on the next frame.
struct Refocus : platform::InputSource {
    void poll(platform::Input& input, int64_t) override {
        if (!sent) input.pushFocus(true);
        sent = true;
    }
    bool sent = false;
};

struct Guarded {
    Refocus refocus;  // outlives the world that polls it
    TestWorld world;
    Guarded(const char* scene = kGuarded) {
        const bool loaded = world.load(scene);
        EXPECT_TRUE(loaded) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
        world.step();
    }
    Button& button(const std::string& name) {
        Button* b = world.component<Button>(name == "D" ? "Canvas/Panel/D" : "Canvas/" + name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // Which of the buttons are interactable, as "A B Plain".
    std::string interactable() {
        std::string out;
        for (const char* n : {"A", "B", "C", "Plain", "D"})
            if (button(n).interactable()) out += std::string(out.empty() ? "" : " ") + n;
        return out;
    }
    ButtonDelayManager& manager() { return *world.component<ButtonDelayManager>("Delays"); }
};

}  // namespace

TEST(ButtonDelay, AClickMakesEveryGuardedButtonNonInteractableForItsDelayOfGameTime) {
    Guarded g;
    EXPECT_EQ(g.manager().cachedButtons().size(), 4u);
    g.button("B").press();
    EXPECT_EQ(g.interactable(), "Plain");
    g.world.stepSeconds(0.95);
    EXPECT_EQ(g.interactable(), "Plain");
    g.world.stepSeconds(0.1);
    EXPECT_EQ(g.interactable(), "A B C Plain D");
}

TEST(ButtonDelay, OverlappingCooldownsAreNotCoordinatedTheFirstToEndFreesTheButtons) {
    Guarded g;
    g.button("A").press();  // 3 s from 0 s
    g.world.stepSeconds(1.0);
    g.button("B").click();  // at 1 s, through the controller's press: the flag is not consulted
    g.world.stepSeconds(0.95);
    EXPECT_EQ(g.interactable(), "Plain");
    g.world.stepSeconds(0.1);  // 2 s: B's cooldown ends and frees them all, A's still runs
    EXPECT_EQ(g.interactable(), "A B C Plain D");
    g.button("C").setInteractable(false);
    g.world.stepSeconds(0.9);
    EXPECT_FALSE(g.button("C").interactable());
    g.world.stepSeconds(0.1);  // 3 s: A's cooldown ends and sets them interactable once more
    EXPECT_TRUE(g.button("C").interactable());
}

// Hidden during a cooldown, a button leaves the list with its flag off; it gets the
// flag back when the cooldown ends (a map left with BACK in the cooldown would
// otherwise come back dead to taps), and not while one still runs.
TEST(ButtonDelay, AButtonHiddenDuringACooldownGetsItsFlagBackWhenTheCooldownEnds) {
    Guarded g;
    g.button("B").press();
    g.world.find("Canvas/Panel")->setActive(false);  // D leaves the list, still non-interactable
    EXPECT_EQ(g.manager().cachedButtons().size(), 3u);
    g.world.step();
    EXPECT_EQ(g.interactable(), "Plain");
    g.world.stepSeconds(1.1);
    EXPECT_EQ(g.interactable(), "A B C Plain D");
    g.world.find("Canvas/Panel")->setActive(true);
    g.world.step();
    EXPECT_EQ(g.interactable(), "A B C Plain D");

    g.button("B").press();
    g.world.find("Canvas/Panel")->setActive(false);
    g.world.find("Canvas/Panel")->setActive(true);  // shown again inside the cooldown
    g.world.step();
    EXPECT_EQ(g.interactable(), "Plain");
    g.world.stepSeconds(1.1);
    EXPECT_EQ(g.interactable(), "A B C Plain D");
}

TEST(ButtonDelay, AFrozenGameHoldsTheCooldownAndRegainingFocusEndsIt) {
    Guarded g;
    g.world.time().setTimeScale(0);
    g.button("A").press();
    g.world.stepSeconds(5);
    EXPECT_EQ(g.interactable(), "Plain");
    g.manager().onApplicationFocus(true);
    EXPECT_EQ(g.interactable(), "A B C Plain D");
}

TEST(ButtonDelay, TheListHoldsEachButtonOnceAndDropsDestroyedOnesOnTheNextDisable) {
    Guarded g;
    ButtonDelayManager& m = g.manager();
    m.InsertIntoList(&g.button("A"));
    EXPECT_EQ(m.cachedButtons().size(), 4u);
    m.InsertIntoList(&g.button("Plain"));
    ASSERT_EQ(m.cachedButtons().size(), 5u);
    g.world.scene().destroy(*g.world.find("Canvas/Plain"));
    g.world.step();
    EXPECT_EQ(m.cachedButtons().size(), 5u);  // its entry is empty now, still listed
    g.world.find("Canvas/C")->setActive(false);
    ASSERT_EQ(m.cachedButtons().size(), 3u);
    for (const auto& b : m.cachedButtons()) EXPECT_TRUE(b);
}

TEST(ButtonDelay, WithoutAManagerAGuardSaysSoOnceAndAClickStillWorks) {
    Guarded g(R"({"name": "menu", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "Button"}, {"type": "ButtonDelay"}]}]}]})");
    Button& a = *g.world.component<Button>("Canvas/A");
    EXPECT_TRUE(a.press());
    EXPECT_TRUE(a.press());
    EXPECT_TRUE(a.interactable());
    ASSERT_EQ(g.world.errorLines().size(), 1u);
    EXPECT_NE(g.world.errorLines().front().find("Canvas/A: ButtonDelay: the scene has no ButtonDelayManager"),
              std::string::npos);
}

TEST(ButtonDelay, SetButtonDelayScriptGuardsEveryButtonOnceInactiveOnesIncluded) {
    Guarded g;
    g.world.find("Canvas/Panel")->setActive(false);
    g.manager().SetButtonDelayScript();
    for (const char* path : {"Canvas/A", "Canvas/B", "Canvas/Plain", "Canvas/Panel/D"}) {
        int guards = 0;
        for (const auto& c : g.world.find(path)->components()) guards += dynamic_cast<ButtonDelay*>(c.get()) ? 1 : 0;
        EXPECT_EQ(guards, 1) << path;
    }
    g.world.find("Canvas/Panel")->setActive(true);
    g.world.step();
    g.button("Plain").press();
    EXPECT_EQ(g.interactable(), "");
}
