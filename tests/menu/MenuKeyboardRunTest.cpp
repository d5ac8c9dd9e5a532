// The whole loop played with keys and controller buttons only, from an empty store
// (assets/scripts/menu_keyboard_loop.json, no pointer and no clicks): Return on the
// title opens the map, the controller's A starts level 1, Space reads the dialog,
// Escape pauses and resumes, the goal is reached, Return on the win panel's MENU
// goes back to the map, which shows level 2 open, and the stick and A start it.
// Everything is read back from the run's dump and its stored preferences.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using levelrun::shown;
using nlohmann::json;

namespace {

struct MenuKeyboardRun : ::testing::Test {
    levelrun::Sandbox sandbox{"menu-keyboard"};
    std::string script() const { return sandbox.assets() + "/scripts/menu_keyboard_loop.json"; }
    levelrun::Played play(int frames) const { return sandbox.playSeeded(0, frames, script(), {}); }
    static int scene(const levelrun::Played& p) { return p.dump["scene"]["buildIndex"].get<int>(); }
};

}  // namespace

TEST_F(MenuKeyboardRun, TheScriptUsesOnlyKeysButtonsAndAxes) {
    std::ifstream in(script());
    const json s = json::parse(in);
    ASSERT_FALSE(s["events"].empty());
    for (const json& e : s["events"]) EXPECT_TRUE(e.contains("key") || e.contains("button") || e.contains("axis")) << e;
}

TEST_F(MenuKeyboardRun, ReturnOnTheTitleOpensTheMapAndTheControllerStartsLevelOne) {
    const auto title = play(8);
    ASSERT_FALSE(title.dump.is_discarded());
    EXPECT_TRUE(shown(title.dump, "Canvas/Title"));
    EXPECT_FALSE(shown(title.dump, "Canvas/Title/Buttons/Play/Highlight"));  // no highlight before a move

    const auto map = play(25);  // Return on frame 10 pressed PLAY, the first button
    EXPECT_EQ(scene(map), 0);
    EXPECT_TRUE(shown(map.dump, "Canvas/Map"));
    EXPECT_FALSE(shown(map.dump, "Canvas/Title"));
    EXPECT_EQ(map.prefs.at("LastMenu"), "2");

    const auto level = play(40);  // button 0 on frame 30 pressed the first node
    EXPECT_EQ(scene(level), 1);
    const json* player = levelrun::playerObject(level.dump);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["path"], "Character0");
}

TEST_F(MenuKeyboardRun, InTheLevelSpaceReadsTheDialogAndEscapePausesAndResumes) {
    const auto dialog = play(78);  // level 1 began on frame 31; the first Space showed line 2
    EXPECT_EQ(scene(dialog), 1);
    EXPECT_TRUE(shown(dialog.dump, "Controls Dialog/Dialog Canvas/Panel"));
    EXPECT_EQ(dialog.dump["timeScale"], 0.0);

    const auto paused = play(201);
    EXPECT_TRUE(shown(paused.dump, "Canvas/Pause"));
    EXPECT_EQ(paused.dump["timeScale"], 0.0);
    const auto resumed = play(231);
    EXPECT_FALSE(shown(resumed.dump, "Canvas/Pause"));
    EXPECT_EQ(resumed.dump["timeScale"], 1.0);
}

TEST_F(MenuKeyboardRun, TheWinPanelsMenuLeadsToTheMapWithLevelTwoOpenWhichTheControllerStarts) {
    const auto won = play(821);
    EXPECT_EQ(scene(won), 1);
    EXPECT_TRUE(shown(won.dump, "Canvas/Win/MenuButton/Highlight"));
    EXPECT_EQ(won.prefs.at("Level"), "2");
    EXPECT_EQ(won.prefs.at("Money"), "10");

    const auto back = play(870);  // Return on frame 861 pressed MENU
    EXPECT_EQ(scene(back), 0);
    EXPECT_TRUE(shown(back.dump, "Canvas/Map"));  // the screen level 1 was started from
    EXPECT_FALSE(shown(back.dump, "Canvas/Title"));
    EXPECT_EQ(back.prefs.count("BackingGame"), 0u);
    EXPECT_EQ(back.prefs.count("NewMapUnlocked"), 0u);
    EXPECT_TRUE(shown(back.dump, "Canvas/Map/Nodes/Level 2/New"));  // its opening presentation
    EXPECT_FALSE(shown(back.dump, "Canvas/Map/Nodes/Level 2/Lock"));

    const auto selected = play(930);  // one push right on frame 920
    EXPECT_TRUE(shown(selected.dump, "Canvas/Map/Nodes/Level 2/Highlight"));
    EXPECT_FALSE(shown(selected.dump, "Canvas/Map/Nodes/Level 1/Highlight"));

    const auto level2 = play(960);  // button 0 on frame 940
    EXPECT_EQ(scene(level2), 2);
    EXPECT_EQ(level2.dump["scene"]["name"], "2");
}
