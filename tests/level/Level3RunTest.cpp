// Level 3 played by the real program, headless, from assets/scripts/level3_win.json:
// the whole course from the start marker to the goal ledge, through the timed
// section at its end. Everything is read back from the run's dump and its
// stored preferences; positions come from the dump too, never from here.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>

#include <string>

using levelrun::fields;
using levelrun::label;
using levelrun::object;
using levelrun::shown;
using nlohmann::json;

namespace {

constexpr int kLastLevel = 3;          // the build's last scene
constexpr int kTimerBudget = 15;       // level 3's countdown, seconds
constexpr int kFramesToTheEnd = 2200;  // the goal is touched a little before

float x(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o ? (*o)["position"][0].get<float>() : -1e9f;
}

}  // namespace

TEST(Level3Run, TheWinScriptCrossesTheWholeCourseAndTheLastLevelOpensNothingFurther) {
    const levelrun::Sandbox sandbox("level3-run");
    const levelrun::Played run =
        sandbox.play(3, kFramesToTheEnd, sandbox.assets() + "/scripts/level3_win.json", kLastLevel);
    const json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "3");

    EXPECT_TRUE(shown(dump, "Canvas/Win"));
    EXPECT_FALSE(shown(dump, "Canvas/Lose"));
    EXPECT_EQ(label(dump, "Canvas/Win/Caption"), "LEVEL 3 COMPLETED");
    const json* hero = levelrun::playerObject(dump);
    ASSERT_NE(hero, nullptr);
    const json& p = fields(*hero, "Player");
    EXPECT_EQ(p["myState"], "Winning");
    EXPECT_EQ(p["Health"], 1);  // character 0: never hurt on the way
    const int collected = p["ThisMapMoney"].get<int>();
    EXPECT_GT(collected, 0);
    EXPECT_EQ(label(dump, "Canvas/Win/Collected"), std::to_string(collected));
    // Standing on the goal ledge, inside the goal's area.
    EXPECT_NEAR((*hero)["position"][0].get<float>(), x(dump, "Goal"), 1.0);

    // The respawn point is the last checkpoint, the one before the timed section.
    EXPECT_FLOAT_EQ(std::stof(run.prefs.at("CheckpointX")), x(dump, "Interactables/Checkpoint 3"));
    EXPECT_LT(x(dump, "Interactables/Checkpoint 3"), x(dump, "Interactables/Hurry Zone"));

    // The way up needed the switch and the rising block.
    EXPECT_TRUE(shown(dump, "Blocks/Bridge/Solid"));
    EXPECT_FALSE(shown(dump, "Blocks/Gate 0/Solid"));
    const json* rising = object(dump, "Blocks/Rising Block/Block");
    ASSERT_NE(rising, nullptr);
    EXPECT_TRUE(fields(*rising, "UppingBlock")["functional"].get<bool>());

    // The countdown ran, did not run out, and the win switched it off with the rest kept.
    const json* timer = object(dump, "Countdown Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE((*timer)["activeSelf"].get<bool>());
    const int left = fields(*timer, "TimerMisc")["time"].get<int>();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, kTimerBudget);
    EXPECT_FALSE(shown(dump, "Countdown Timer/Time Up"));

    // Level 3 is the last scene: the win keeps "Level" where it was.
    EXPECT_EQ(run.prefs.at("Level"), std::to_string(kLastLevel));
    EXPECT_TRUE(run.prefs.count("NewMapUnlocked"));
    EXPECT_EQ(run.prefs.at("Money"), std::to_string(collected));
}
