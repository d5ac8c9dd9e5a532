// Level 3's win script crosses the course the way it was built to be crossed:
// the last checkpoint before the timed section is the respawn point, the
// side-switch opened the gate and made the bridge, the rising block carried the
// player up, and the countdown was still running when the goal was touched.
// (What every win script shows is in WinScriptsTest.)
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>

#include <string>

using levelrun::fields;
using levelrun::object;
using levelrun::shown;
using nlohmann::json;

namespace {

constexpr int kTimerBudget = 15;       // level 3's countdown, seconds
constexpr int kFramesToTheEnd = 2400;  // the goal is touched a little before

float x(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o ? (*o)["position"][0].get<float>() : -1e9f;
}

}  // namespace

TEST(Level3Run, TheWinScriptUsesTheCheckpointsTheSwitchAndTheRisingBlockWithinTheCountdown) {
    const levelrun::Sandbox sandbox("level3-run");
    const levelrun::Played run = sandbox.play(3, kFramesToTheEnd, sandbox.assets() + "/scripts/level3_win.json", 3);
    const json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_TRUE(shown(dump, "Canvas/Win"));
    const json* hero = levelrun::playerObject(dump);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(fields(*hero, "Player")["Health"], 1);  // character 0: never hurt on the way

    EXPECT_FLOAT_EQ(std::stof(run.prefs.at("CheckpointX")), x(dump, "Interactables/Checkpoint 3"));
    EXPECT_LT(x(dump, "Interactables/Checkpoint 3"), x(dump, "Interactables/Hurry Zone"));

    EXPECT_TRUE(shown(dump, "Blocks/Bridge/Solid"));
    EXPECT_FALSE(shown(dump, "Blocks/Gate 0/Solid"));
    const json* rising = object(dump, "Blocks/Rising Block/Block");
    ASSERT_NE(rising, nullptr);
    EXPECT_TRUE(fields(*rising, "UppingBlock")["functional"].get<bool>());

    const json* timer = object(dump, "Countdown Timer");
    ASSERT_NE(timer, nullptr);
    const int left = fields(*timer, "TimerMisc")["time"].get<int>();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, kTimerBudget);  // it did count
}
