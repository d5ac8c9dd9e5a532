// Level 3 played by the real program, headless, from assets/scripts/level3_win.json:
// the whole course from the start marker to the goal ledge, through the timed
// section at its end. Everything is read back from the run's dump and its
// stored preferences; positions come from the dump too, never from here.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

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

namespace {

constexpr int kLastLevel = 3;          // the build's last scene
constexpr int kTimerBudget = 15;       // level 3's countdown, seconds
constexpr int kFramesToTheEnd = 2200;  // the goal is touched a little before

struct Played {
    json dump;
    std::map<std::string, std::string> prefs;  // `platformer prefs dump`: key -> value text
};

class Level3Run : public ::testing::Test {
protected:
    void SetUp() override {
        assets = testsupport::gameAssetsRoot();
        dir = fs::temp_directory_path() / ("level3-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays level 3 from a fresh preferences file holding only "Level".
    Played play(int frames, int openLevel) {
        const std::string prefs = (dir / "prefs.sqlite").string();
        const std::string dump = (dir / "dump.json").string();
        fs::remove(prefs);
        EXPECT_EQ(testsupport::runPlatformer("prefs set Level int " + std::to_string(openLevel) + " --prefs " + prefs)
                      .code,
                  0);
        const auto r = testsupport::runPlatformer("--headless --scene 3 --frames " + std::to_string(frames) +
                                                  " --input " + assets + "/scripts/level3_win.json --prefs " + prefs +
                                                  " --dump " + dump + " --build " + assets + "/build.json");
        EXPECT_EQ(r.code, 0) << r.out;
        Played p;
        std::ifstream in(dump);
        p.dump = json::parse(in, nullptr, false);
        const auto stored = testsupport::runPlatformer("prefs dump --prefs " + prefs);
        EXPECT_EQ(stored.code, 0) << stored.out;
        std::istringstream lines(stored.out);
        for (std::string line; std::getline(lines, line);) {
            const auto a = line.find('\t'), b = line.find('\t', a + 1);
            if (a != std::string::npos && b != std::string::npos) p.prefs[line.substr(0, a)] = line.substr(b + 1);
        }
        return p;
    }

    std::string assets;
    fs::path dir;
};

const json* object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const json* playerObject(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["tag"] == "Player") return &o;
    return nullptr;
}

const json& fields(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return c["fields"];
    static const json none = json::object();
    ADD_FAILURE() << object["path"] << " has no " << type;
    return none;
}

bool shown(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

std::string label(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o ? fields(*o, "Text")["text"].get<std::string>() : "(no " + path + ")";
}

float x(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o ? (*o)["position"][0].get<float>() : -1e9f;
}

}  // namespace

TEST_F(Level3Run, TheWinScriptCrossesTheWholeCourseAndTheLastLevelOpensNothingFurther) {
    const Played run = play(kFramesToTheEnd, kLastLevel);
    const json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["name"], "3");

    EXPECT_TRUE(shown(dump, "Canvas/Win"));
    EXPECT_FALSE(shown(dump, "Canvas/Lose"));
    EXPECT_EQ(label(dump, "Canvas/Win/Caption"), "LEVEL 3 COMPLETED");
    const json* hero = playerObject(dump);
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
    EXPECT_TRUE(fields(*object(dump, "Blocks/Rising Block/Block"), "UppingBlock")["functional"].get<bool>());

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
