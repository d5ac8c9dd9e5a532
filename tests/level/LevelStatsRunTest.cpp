// Best times and pausing on focus loss, played by the real program headless.
#include "level/LevelRun.hpp"
#include "level/LevelStats.hpp"

#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using levelrun::label;
using levelrun::shown;
using nlohmann::json;

namespace {

// A folder for one test in one process, removed with its contents when the test ends. It must be
// created inside a running test, whose name is part of the path.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("stats-run-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// A stored int in a --dump: {"type": "int", "value": N}; 0 when absent.
int storedInt(const json& dump, const std::string& key) {
    const json& prefs = dump["prefs"];
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : 0;
}

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw.
json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

}  // namespace

// Three runs share scene, frame count and build, and differ in input and store. The first plays
// the script on a.sqlite and records it, the second replays the recording on the empty b.sqlite,
// and the third replays it on a.sqlite, which already holds the best time.
TEST(LevelStatsRun, AWinShowsNewBestAndItsRecordingReplaysToTheSameTime) {
    const Scratch s;
    const std::string assets = testsupport::gameAssetsRoot();
    const std::string common = " --headless --scene 2 --frames 1400 --build " + assets + "/build.json";
    const auto played = testsupport::runPlatformer(common + " --input " + assets + "/scripts/level2_win.json --prefs " +
                                                   (s / "a.sqlite") + " --record " + (s / "run.json") + " --dump " +
                                                   (s / "a.json"));
    ASSERT_EQ(played.code, 0) << played.out;
    const json first = readJson(s / "a.json");
    ASSERT_TRUE(shown(first, "Canvas/Win"));
    EXPECT_TRUE(shown(first, "Canvas/Win/NewBest"));
    const int best = storedInt(first, game::LevelStats::bestStepsKey(2));
    // storedInt gives 0 for a missing key, so this also proves that a time was stored at all.
    EXPECT_GT(best, 100);
    EXPECT_EQ(label(first, "Canvas/Win/RunTime"), game::LevelStats::formatSteps(best));

    // The recording, replayed from a fresh store, finishes in the same number of steps.
    const auto replayed = testsupport::runPlatformer(common + " --input " + (s / "run.json") + " --prefs " +
                                                     (s / "b.sqlite") + " --dump " + (s / "b.json"));
    ASSERT_EQ(replayed.code, 0) << replayed.out;
    const json second = readJson(s / "b.json");
    EXPECT_EQ(storedInt(second, game::LevelStats::bestStepsKey(2)), best);

    // The same run again on the first store ties the record: no NEW BEST.
    const auto again = testsupport::runPlatformer(common + " --input " + (s / "run.json") + " --prefs " +
                                                  (s / "a.sqlite") + " --dump " + (s / "c.json"));
    ASSERT_EQ(again.code, 0) << again.out;
    const json third = readJson(s / "c.json");
    EXPECT_TRUE(shown(third, "Canvas/Win"));
    EXPECT_FALSE(shown(third, "Canvas/Win/NewBest"));
    // A tie must leave the stored record as it was, not only hide the badge.
    EXPECT_EQ(storedInt(third, game::LevelStats::bestStepsKey(2)), best);
}

TEST(LevelStatsRun, LosingTheWindowsFocusPausesTheLevelAndComingBackFindsThePausePanel) {
    const Scratch s;
    const std::string assets = testsupport::gameAssetsRoot();
    // Focus goes at frame 100 and returns at 140, with 30 more frames before the dump at the end
    // of the 170. The panel and the zero time scale must therefore outlast the return of focus,
    // not just its loss.
    std::ofstream(s / "focus.json") << R"({"events": [
        {"frame": 60, "axis": "Horizontal", "value": 1},
        {"frame": 100, "focus": false},
        {"frame": 140, "focus": true}]})";
    const auto r = testsupport::runPlatformer(" --headless --memory-prefs --scene 2 --frames 170 --build " + assets +
                                              "/build.json --input " + (s / "focus.json") + " --dump " +
                                              (s / "dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    const json dump = readJson(s / "dump.json");
    EXPECT_TRUE(shown(dump, "Canvas/Pause"));
    EXPECT_EQ(dump["timeScale"], 0.0);
}

TEST(LevelStatsRun, TheMapShowsEachWonLevelsBestTimeUnderItsNode) {
    const levelrun::Sandbox sandbox("best-on-map");
    // Called only for a path inside the sandbox; the next line truncates the file and leaves an
    // empty event list, so none of the menu script is played.
    const std::string noInput = sandbox.script("menu_keyboard_loop.json", json::array());
    std::ofstream(noInput) << R"({"events": []})";
    // Only level 2 gets a stored best, so it is the one node of the three expected to show a time.
    const levelrun::Played run =
        sandbox.playSeeded(0, 30, noInput,
                           {"Level int 3", "BackingGame int 1", "LastMenu int 2",
                            game::LevelStats::bestStepsKey(2) + " int 1002"});
    ASSERT_TRUE(shown(run.dump, "Canvas/Map"));
    EXPECT_FALSE(shown(run.dump, "Canvas/Map/Nodes/Level 1/Best"));  // open, never won
    EXPECT_TRUE(shown(run.dump, "Canvas/Map/Nodes/Level 2/Best"));
    // 1002 steps shown as 20.04 seconds means 50 steps to the second: 1002 / 50 = 20.04. A change
    // of step rate or time format changes this text.
    EXPECT_EQ(label(run.dump, "Canvas/Map/Nodes/Level 2/Best"), "0:20.04");
    EXPECT_FALSE(shown(run.dump, "Canvas/Map/Nodes/Level 3/Best"));
}
