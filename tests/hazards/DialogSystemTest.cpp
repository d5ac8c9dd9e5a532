// Dialog areas: walking in freezes the game and opens the panel on the area's
// current line; the panel's button walks through the lines; after the last the
// game runs again and the area is gone. An area left halfway picks up where it
// was left.
#include "hazards/DialogSystem.hpp"
#include "hazards/InteractableWorld.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace interactabletest;
using game::DialogSystem;

namespace {

// An area with a 2 x 2 trigger that talks on the shared panel.
json area(const std::string& name, std::vector<float> at, json lines, json left, json portraits) {
    return object(name, std::move(at),
                  {box(2.f, 2.f, true),
                   component("DialogSystem", {{"dialogs", std::move(lines)},
                                              {"isLeft", std::move(left)},
                                              {"dialogImage", std::move(portraits)},
                                              {"dialogUI", "Canvas/Panel"},
                                              {"dialogText", "Canvas/Panel/Line"},
                                              {"imageUIperson1", "Canvas/Panel/Left"},
                                              {"imageUIperson2", "Canvas/Panel/Right"}})});
}

// The panel, hidden, with one button that advances every area named.
json panel(const std::vector<std::string>& areas) {
    json calls = json::array();
    for (const auto& a : areas) calls.push_back({{"target", a}, {"method", "DialogSystem.AdvanceButton"}});
    json p = object("Panel", {0, 0},
                    {component("Image", {{"sprite", "ui/dialog_box"}})},
                    {object("Line", {0, 0}, {component("Text")}), object("Left", {0, 0}, {component("Image")}),
                     object("Right", {0, 0}, {component("Image")}),
                     object("Next", {0, 0}, {component("Image"), component("Button", {{"onClick", calls}})})});
    p["active"] = false;
    return object("Canvas", {0, 0}, {component("Canvas")}, {p});
}

const json kThreeLines = {"Who goes there?", "Just me.", "Then mind the spikes."};
const json kSides = {true, false, true};
const json kPortraits = {"enemies/patroller_awake", "chars/char0_idle_0", "enemies/patroller_awake"};

class DialogTest : public ::testing::Test {
protected:
    InteractableWorld world;

    DialogSystem& dialog(const std::string& path = "Area") { return *world.component<DialogSystem>(path); }
    bool panelShown() { return world.find("Canvas/Panel")->activeInHierarchy(); }
    std::string line() { return world.component<platform::Text>("Canvas/Panel/Line")->text(); }
    platform::Image& slot(const char* which) { return *world.component<platform::Image>(std::string("Canvas/Panel/") + which); }
    void press() { world.component<platform::Button>("Canvas/Panel/Next")->click(); }
    void walkTo(platform::Vec2 at) {
        world.teleport("Player", at);
        world.steps(2);
    }
    // What the pause menu's resume does in the middle of a dialog.
    void resumeFromPauseMenu() { world.time().setTimeScale(1); }
};

TEST_F(DialogTest, ThreeLinesTakeThreePressesWithEachPortraitInItsSlot) {
    world.build({area("Area", {0, 0}, kThreeLines, kSides, kPortraits), panel({"Area"}), playerBody({20, 20})});
    walkTo({0, 0});
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(dialog().on);
    EXPECT_EQ(world.timeScale(), 0.f);

    struct Shown {
        std::string line;
        const char* shownSlot;
        const char* hiddenSlot;
        std::string portrait;
    };
    const std::vector<Shown> expected{{"Who goes there?", "Left", "Right", "enemies/patroller_awake"},
                                      {"Just me.", "Right", "Left", "chars/char0_idle_0"},
                                      {"Then mind the spikes.", "Left", "Right", "enemies/patroller_awake"}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(line(), expected[k].line);
        EXPECT_TRUE(slot(expected[k].shownSlot).enabled());
        EXPECT_EQ(slot(expected[k].shownSlot).sprite(), expected[k].portrait);
        EXPECT_FALSE(slot(expected[k].hiddenSlot).enabled());
        EXPECT_EQ(world.timeScale(), 0.f);  // frozen while any line is up
        world.step();                       // frames go on while frozen
        press();
    }
    // The third press ended it: the game runs, the area is off for good.
    EXPECT_EQ(world.timeScale(), 1.f);
    EXPECT_FALSE(world.find("Area")->activeSelf());
    EXPECT_EQ(dialog().currentDiag, 3);
    // The panel lives outside the area here, so it is still up.
    EXPECT_TRUE(panelShown());

    // Walking through again does nothing: the area is inactive.
    walkTo({20, 20});
    walkTo({0, 0});
    EXPECT_EQ(world.timeScale(), 1.f);
}

TEST_F(DialogTest, AnAreaWithNoLinesRemovesItselfWithoutPausing) {
    world.build({area("Area", {0, 0}, json::array(), json::array(), json::array()), panel({"Area"}),
                 playerBody({20, 20})});
    walkTo({0, 0});
    EXPECT_EQ(world.find("Area"), nullptr);
    EXPECT_EQ(world.timeScale(), 1.f);
    EXPECT_FALSE(panelShown());
}

TEST_F(DialogTest, LeavingMidwayHidesThePanelAndComingBackShowsTheSameLineAndFreezesAgain) {
    world.build({area("Area", {0, 0}, kThreeLines, kSides, kPortraits), panel({"Area"}), playerBody({20, 20})});
    walkTo({0, 0});
    press();
    ASSERT_EQ(line(), "Just me.");

    resumeFromPauseMenu();
    walkTo({20, 20});
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(dialog().on);
    EXPECT_EQ(world.timeScale(), 1.f);  // leaving does not touch the time scale

    press();  // the area is closed: nothing moves on
    EXPECT_EQ(dialog().currentDiag, 1);

    walkTo({0, 0});
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(line(), "Just me.");
    EXPECT_TRUE(slot("Right").enabled());
    EXPECT_EQ(world.timeScale(), 0.f);
    press();
    EXPECT_EQ(line(), "Then mind the spikes.");
}

TEST_F(DialogTest, OneButtonServingTwoAreasMovesOnlyTheOpenOne) {
    world.build({area("Near", {0, 0}, kThreeLines, kSides, kPortraits),
                 area("Far", {10, 0}, json{"Far away.", "Still far."}, json{false, false},
                      json{"chars/char1_idle_0", "chars/char1_idle_0"}),
                 panel({"Near", "Far"}), playerBody({20, 20})});
    walkTo({0, 0});
    press();
    press();
    EXPECT_EQ(dialog("Near").currentDiag, 2);
    EXPECT_EQ(dialog("Far").currentDiag, 0);
    EXPECT_FALSE(dialog("Far").on);
    EXPECT_EQ(line(), "Then mind the spikes.");
}

TEST_F(DialogTest, BodiesWithoutThePlayerTagWalkThroughUnnoticed) {
    world.build({area("Area", {0, 0}, kThreeLines, kSides, kPortraits), panel({"Area"}),
                 playerBody({20, 20}, 0.f, {0, 0}, "Untagged")});
    walkTo({0, 0});
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(dialog().on);
    EXPECT_EQ(world.timeScale(), 1.f);
}

TEST_F(DialogTest, ALineWithoutItsPortraitIsSkippedNotShownHalfway) {
    // Bad level data: two lines but portraits for one.
    world.build({area("Area", {0, 0}, json{"One.", "Two."}, json{true}, json{"chars/char0_idle_0"}), panel({"Area"}),
                 playerBody({20, 20})});
    walkTo({0, 0});
    EXPECT_EQ(line(), "One.");
    press();
    EXPECT_EQ(dialog().currentDiag, 1);
    EXPECT_EQ(line(), "One.");  // line two could not be shown
    press();
    EXPECT_EQ(world.timeScale(), 1.f);
    EXPECT_FALSE(world.find("Area")->activeSelf());
}

}  // namespace
