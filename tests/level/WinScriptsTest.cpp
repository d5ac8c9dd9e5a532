// Each level's checked-in win script, played by the real program headless:
// the run ends on the win panel with the goal reached, the level's coins counted
// and stored, the next level opened (none after the last), and a countdown, where
// the level has one, switched off before it ran out.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using levelrun::fields;
using levelrun::label;
using levelrun::object;
using levelrun::shown;
using nlohmann::json;

namespace {

constexpr int kLastLevel = 5;

struct WinScript {
    int level;
    const char* script;
    int frames;  // the goal is touched a little before
};

class EachWinScript : public ::testing::TestWithParam<WinScript> {};

TEST_P(EachWinScript, ReachesTheGoalAndShowsTheWinPanel) {
    const WinScript& c = GetParam();
    const levelrun::Sandbox sandbox("win-script");
    // The player comes from the previous level: "Level" already names this one.
    const levelrun::Played run = sandbox.play(c.level, c.frames, sandbox.assets() + "/scripts/" + c.script, c.level);
    const json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], std::to_string(c.level));

    EXPECT_TRUE(shown(dump, "Canvas/Win"));
    EXPECT_FALSE(shown(dump, "Canvas/Lose"));
    EXPECT_FALSE(shown(dump, "Canvas/HUD"));
    EXPECT_EQ(label(dump, "Canvas/Win/Caption"), "LEVEL " + std::to_string(c.level) + " COMPLETED");
    const json* hero = levelrun::playerObject(dump);
    const json* goal = object(dump, "Goal");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(goal, nullptr);
    const json& p = fields(*hero, "Player");
    EXPECT_EQ(p["myState"], "Winning");
    EXPECT_NEAR((*hero)["position"][0].get<float>(), (*goal)["position"][0].get<float>(), 1.0);
    // The door is on screen where it is reached: the camera's view (orthographicSize above
    // and below its height) holds the goal's trigger, 1.5 units tall.
    const json* camera = object(dump, "Main Camera");
    ASSERT_NE(camera, nullptr);
    const float halfView = fields(*camera, "Camera")["orthographicSize"].get<float>();
    const float above = (*goal)["position"][1].get<float>() - (*camera)["position"][1].get<float>();
    EXPECT_LE(std::abs(above) + 0.75f, halfView) << "the goal is " << above << " units from the view's middle";
    const int collected = p["ThisMapMoney"].get<int>();
    EXPECT_GT(collected, 0);
    EXPECT_EQ(label(dump, "Canvas/Win/Collected"), std::to_string(collected));
    EXPECT_EQ(run.prefs.at("Money"), std::to_string(collected));
    EXPECT_EQ(run.prefs.at("Level"), std::to_string(std::min(c.level + 1, kLastLevel)));
    EXPECT_TRUE(run.prefs.count("NewMapUnlocked"));

    if (const json* timer = object(dump, "Countdown Timer")) {
        EXPECT_FALSE((*timer)["activeSelf"].get<bool>());
        EXPECT_GT(fields(*timer, "TimerMisc")["time"].get<int>(), 0);
        EXPECT_FALSE(shown(dump, "Countdown Timer/Time Up"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EachWinScript,
                         ::testing::Values(WinScript{1, "level1_win.json", 800}, WinScript{2, "level2_win.json", 1400},
                                           WinScript{3, "level3_win.json", 2400}, WinScript{4, "level4_win.json", 900},
                                           WinScript{5, "level5_win.json", 1000}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
