// Level 1 played with the keyboard alone (assets/scripts/level1_keyboard.json:
// arrow keys, Space, Escape and Return, no pointer and no clicks): the dialog is
// read with Space without the character jumping, Escape pauses and resumes, the
// goal is reached, and the win panel is navigated to NEXT, which opens level 2.
// Everything is read back from the run's dump and its stored preferences.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using levelrun::object;
using levelrun::playerObject;
using levelrun::shown;
using nlohmann::json;

namespace {

const char* kScript = "level1_keyboard.json";

struct KeyboardRun : ::testing::Test {
    levelrun::Sandbox sandbox{"keyboard-run"};
    std::string script() const { return sandbox.assets() + "/scripts/" + kScript; }
    levelrun::Played play(int frames) const { return sandbox.play(1, frames, script()); }
    static float playerY(const json& dump) {
        const json* p = playerObject(dump);
        return p ? p->at("position")[1].get<float>() : -100.f;
    }
};

}  // namespace

TEST_F(KeyboardRun, TheScriptUsesOnlyKeysButtonsAndAxes) {
    std::ifstream in(script());
    const json s = json::parse(in);
    for (const json& e : s["events"]) EXPECT_TRUE(e.contains("key") || e.contains("button") || e.contains("axis")) << e;
}

TEST_F(KeyboardRun, SpaceReadsTheDialogAndTheSpaceThatClosesItIsNotAJump) {
    const auto open = play(47);  // the first Space showed line 2; the game is frozen
    EXPECT_TRUE(shown(open.dump, "Controls Dialog/Dialog Canvas/Panel"));
    EXPECT_EQ(open.dump["timeScale"], 0.0);
    EXPECT_EQ(levelrun::label(open.dump, "Controls Dialog/Dialog Canvas/Panel/Line"),
              "Jump with Space, or tap the arrow button at the bottom right. Land on enemies to stomp them.");

    const auto closed = play(60);  // the third Space, on frame 49, closed it
    EXPECT_EQ(closed.dump["timeScale"], 1.0);
    const json* area = object(closed.dump, "Controls Dialog");
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->at("activeSelf").get<bool>());
    EXPECT_LT(playerY(closed.dump), 0.6f);  // on the ground, running: a jump would be near 1.9 by now
}

TEST_F(KeyboardRun, EscapePausesAndEscapeResumes) {
    const auto paused = play(170);
    EXPECT_TRUE(shown(paused.dump, "Canvas/Pause"));
    EXPECT_EQ(paused.dump["timeScale"], 0.0);
    const auto resumed = play(200);
    EXPECT_FALSE(shown(resumed.dump, "Canvas/Pause"));
    EXPECT_EQ(resumed.dump["timeScale"], 1.0);
}

TEST_F(KeyboardRun, TheGoalIsReachedAndTheWinPanelIsNavigatedToNext) {
    const auto won = play(790);  // the right arrow, pressed again on the panel, moved the selection to MENU
    EXPECT_TRUE(shown(won.dump, "Canvas/Win"));
    EXPECT_TRUE(shown(won.dump, "Canvas/Win/MenuButton/Highlight"));
    EXPECT_FALSE(shown(won.dump, "Canvas/Win/NextButton/Highlight"));
    const auto back = play(820);  // one step left: NEXT again
    EXPECT_TRUE(shown(back.dump, "Canvas/Win/NextButton/Highlight"));
    EXPECT_FALSE(shown(back.dump, "Canvas/Win/MenuButton/Highlight"));
    EXPECT_EQ(back.prefs.at("Level"), "1");
    EXPECT_EQ(back.prefs.at("Money"), "10");  // every coin of the level

    const auto next = play(900);  // Return on frame 830 pressed NEXT
    EXPECT_EQ(next.dump["scene"]["name"], "2");
    EXPECT_EQ(next.dump["scene"]["buildIndex"], 2);
    EXPECT_EQ(next.prefs.at("CurrentScene"), "1");
    EXPECT_EQ(next.prefs.at("BackingGame"), "1");
    EXPECT_EQ(next.prefs.at("NewMapUnlocked"), "1");
}
