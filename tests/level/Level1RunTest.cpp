// Level 1 played by the real program, headless, from the input scripts checked
// in beside it: one run reaches the goal, the other falls into the first pit.
// Everything is read back from the run's dump and its stored preferences.
#include "level/GameManager.hpp"
#include "support/TestWorld.hpp"

#include "level/LevelRun.hpp"
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;
using levelrun::fields;
using levelrun::label;
using levelrun::object;
using levelrun::playerObject;
using levelrun::shown;

namespace {

using Result = testsupport::ProgramResult;
Result run(const std::string& args) { return testsupport::runPlatformer(args); }

class Level1Run : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testsupport::gameAssetsRoot();
        dir = fs::temp_directory_path() / ("level1-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string prefsFile() const { return (dir / "prefs.sqlite").string(); }

    // Plays level 1 for `frames` frames with a script from assets/scripts; the dump.
    // Each run has the preferences file to itself.
    json play(const std::string& script, int frames) {
        fs::remove(prefsFile());
        if (!presetLevel.empty()) {
            EXPECT_EQ(run("prefs set Level int " + presetLevel + " --prefs " + prefsFile()).code, 0);
        }
        const std::string dump = (dir / ("dump-" + std::to_string(frames) + ".json")).string();
        const Result r = run("--headless --scene 1 --frames " + std::to_string(frames) + " --input " + assets +
                             "/scripts/" + script + " --prefs " + prefsFile() + " --dump " + dump + " --build " +
                             assets + "/build.json");
        EXPECT_EQ(r.code, 0) << r.out;
        std::ifstream in(dump);
        return json::parse(in, nullptr, false);
    }

    // `platformer prefs dump`: key -> value text.
    std::map<std::string, std::string> storedPrefs() {
        const Result r = run("prefs dump --prefs " + prefsFile());
        EXPECT_EQ(r.code, 0) << r.out;
        std::map<std::string, std::string> out;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            const auto a = line.find('\t'), b = line.find('\t', a + 1);
            if (a != std::string::npos && b != std::string::npos) out[line.substr(0, a)] = line.substr(b + 1);
        }
        return out;
    }

    std::string assets;
    std::string presetLevel;
    fs::path dir;
};

}  // namespace

TEST_F(Level1Run, TheWinScriptReachesTheGoalOpensLevelTwoAndShowsTheCollectedMoney) {
    // The menu writes "Level" = 1 on its first start; this run begins in the level.
    presetLevel = "1";
    const json dump = play("level1_win.json", 800);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "1");

    EXPECT_TRUE(shown(dump, "Canvas/Win"));
    EXPECT_FALSE(shown(dump, "Canvas/Lose"));
    EXPECT_EQ(label(dump, "Canvas/Win/Caption"), "LEVEL 1 COMPLETED");
    const json* hero = playerObject(dump);
    ASSERT_NE(hero, nullptr);
    const json& p = fields(*hero, "Player");
    EXPECT_EQ(p["myState"], "Winning");
    const int collected = p["ThisMapMoney"].get<int>();
    EXPECT_GT(collected, 0);
    EXPECT_EQ(label(dump, "Canvas/Win/Collected"), std::to_string(collected));
    // The goal's area is entered before its centre is reached.
    EXPECT_GE(std::stoi(label(dump, "Canvas/HUD/Progress")), 90);

    auto prefs = storedPrefs();
    EXPECT_EQ(prefs["Level"], "2");
    EXPECT_TRUE(prefs.count("NewMapUnlocked"));
    EXPECT_TRUE(prefs.count("BackingGame"));
    EXPECT_EQ(prefs["Money"], std::to_string(collected));
}

TEST_F(Level1Run, TheDieScriptShowsTheLosePanelCountsDownAndRestartsAtTheMarker) {
    // The stick is dragged right and held: the character walks into the first pit.
    const json during = play("level1_die.json", 330);
    ASSERT_FALSE(during.is_discarded());
    const json* hero = playerObject(during);
    ASSERT_NE(hero, nullptr);
    const json& p = fields(*hero, "Player");
    EXPECT_EQ(p["myState"], "Dead");
    EXPECT_TRUE(p["CanCount"].get<bool>());
    const float left = p["timeRevive"].get<float>();
    EXPECT_GT(left, 0.f);
    EXPECT_LT(left, 5.f);
    EXPECT_TRUE(shown(during, "Canvas/Lose"));
    const json* dial = object(during, "Canvas/Lose/Dial");
    ASSERT_NE(dial, nullptr);
    EXPECT_NEAR(fields(*dial, "Image")["fillAmount"].get<float>(), left / 5.f, 1e-4);
    const int collectedBeforeDying = p["ThisMapMoney"].get<int>();

    // timeToClickOnRevive (5 s) + 0.6 s after the panel, the level starts over.
    const json after = play("level1_die.json", 700);
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(after["scene"]["name"], "1");
    EXPECT_FALSE(shown(after, "Canvas/Lose"));
    const json* marker = object(after, std::string(game::GameManager::kStartMarker));
    const json* reborn = playerObject(after);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(reborn, nullptr);
    const json& q = fields(*reborn, "Player");
    EXPECT_EQ(q["myState"], "Moving");
    EXPECT_EQ(q["ThisMapMoney"], 0);
    EXPECT_FLOAT_EQ((*reborn)["position"][0].get<float>(), (*marker)["position"][0].get<float>());
    EXPECT_NEAR((*reborn)["position"][1].get<float>(), (*marker)["position"][1].get<float>(), 0.2);
    // What was picked up before the fall stayed in the balance.
    auto prefs = storedPrefs();
    EXPECT_EQ(prefs["Money"], std::to_string(collectedBeforeDying));
    EXPECT_FALSE(prefs.count("Revived"));
    EXPECT_EQ(prefs["CheckpointX"], "0");
}
