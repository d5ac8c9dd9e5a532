// `platformer solve`: a level made unwinnable on purpose is reported unsolved within its
// budget (never as solved), a winnable copy of the same level is solved and its plan
// replays to the win panel, and bad arguments are refused with exit code 2.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::runPlatformer;

namespace {

json box(const std::string& name, float x, float y, float w, float h) {
    return json{{"name", name},
                {"layer", "Ground"},
                {"position", {x, y}},
                {"components", json::array({json{{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}}}}})}};
}

json* findObject(json& objects, const std::string& name) {
    for (json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (json* inner = findObject(o["children"], name)) return inner;
    }
    return nullptr;
}

// The scene a shipped level's build list entry names, as JSON: a scene file as it is, a
// level editor's map as the importer turns it into a scene.
json shippedScene(int level, const fs::path& work) {
    const fs::path assets = testsupport::gameAssetsRoot();
    const json list = json::parse(testsupport::readFileText(assets / "build.json"));
    const std::string entry = list["scenes"][static_cast<std::size_t>(level)].get<std::string>();
    if (entry.ends_with(".json")) return json::parse(testsupport::readFileText(assets / entry));
    const fs::path scene = work / "imported.json";
    const auto imported = runPlatformer("import " + (assets / entry).string() + " --build " +
                                        (assets / "build.json").string() + " --out " + scene.string());
    EXPECT_EQ(imported.code, 0) << imported.out;
    return json::parse(testsupport::readFileText(scene), nullptr, false);
}

// A build list in a folder of the test's own: the shipped menu and a shipped level (level 1
// unless told) as `edit` leaves it, at build index 1.
class EditedLevel {
public:
    explicit EditedLevel(const std::function<void(json& objects)>& edit, int shipped = 1, const std::string& tag = "")
        : dir_(fs::temp_directory_path() /
               ("solve-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + tag)) {
        const fs::path assets = testsupport::gameAssetsRoot();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::copy_file(assets / "scenes/0.json", dir_ / "scenes/0.json", fs::copy_options::overwrite_existing);
        json level = shippedScene(shipped, dir_);
        edit(level["objects"]);
        std::ofstream(dir_ / "scenes/1.json") << level.dump(1);
        std::ofstream(dir_ / "build.json") << R"({"scenes": ["scenes/0.json", "scenes/1.json"]})";
    }
    ~EditedLevel() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string build() const { return (dir_ / "build.json").string(); }
    std::string plan() const { return (dir_ / "plan.json").string(); }

private:
    fs::path dir_;
};

// Four walls around a point: a floor just under it, a roof well above, a wall each side.
void wallIn(json& objects, const std::string& name, float x, float y) {
    objects.push_back(box(name + " Floor", x, y - 1.25f, 7, 1));
    objects.push_back(box(name + " Roof", x, y + 4.5f, 7, 1));
    objects.push_back(box(name + " West", x - 3, y + 1.6f, 1, 6.7f));
    objects.push_back(box(name + " East", x + 3, y + 1.6f, 1, 6.7f));
}

struct Point {
    float x = 0, y = 0;
};

// Where the shipped level's goal and checkpoints are once it has loaded (from its dump).
struct Landmarks {
    Point goal;
    std::vector<Point> checkpoints;
};
Landmarks landmarksOf(int level) {
    const fs::path dump = fs::temp_directory_path() / ("solve-landmarks-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(level) + ".json");
    const auto r = runPlatformer("--headless --memory-prefs --scene " + std::to_string(level) + " --frames 1 --build " +
                                 testsupport::gameAssetsRoot() + "/build.json --dump " + dump.string());
    EXPECT_EQ(r.code, 0) << r.out;
    const json d = json::parse(testsupport::readFileText(dump), nullptr, false);
    std::error_code ec;
    fs::remove(dump, ec);
    Landmarks out;
    if (!d.is_object()) return out;
    for (const auto& o : d["objects"]) {
        const Point at{o["position"][0].get<float>(), o["position"][1].get<float>()};
        if (o.value("tag", "") == "WinLocal") out.goal = at;
        for (const auto& c : o["components"])
            if (c.value("type", "") == "CheckPoint") out.checkpoints.push_back(at);
    }
    return out;
}

}  // namespace

// The figures of the solver's lines "the first plan found: F frames and J jumps" and
// "par F frames (...) and J jumps"; -1 when the line is missing.
struct Length {
    long frames = -1, jumps = -1;
};
Length lengthAfter(const std::string& out, const std::string& lead) {
    const auto at = out.find(lead);
    if (at == std::string::npos) return {};
    Length l;
    const char* p = out.c_str() + at + lead.size();
    char* end = nullptr;
    l.frames = std::strtol(p, &end, 10);
    const char* jumps = std::strstr(end, " and ");
    if (jumps) l.jumps = std::strtol(jumps + 5, nullptr, 10);
    return l;
}

// "K states rebuilt by replay (...), M differed from their forked copies"
std::pair<long, long> rebuilds(const std::string& out) {
    const auto line = out.rfind('\n', out.find(" states rebuilt by replay"));
    const auto differed = out.find("), ", out.find(" states rebuilt by replay"));
    if (line == std::string::npos || differed == std::string::npos) return {-1, -1};
    return {std::strtol(out.c_str() + out.find("solve: ", line) + 7, nullptr, 10),
            std::strtol(out.c_str() + differed + 3, nullptr, 10)};
}

TEST(Solve, AWinnableCopyOfALevelIsSolvedAndItsPlanReplaysToTheWinPanel) {
    const EditedLevel level([](json&) {});
    const auto r = runPlatformer("solve 1 --budget 60 --jobs 1 --build " + level.build() + " --out " + level.plan(), 200);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("par "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("reached the win panel"), std::string::npos) << r.out;
    // The plan is an ordinary input script: the game itself plays it to the win.
    const auto replay = runPlatformer("--headless --memory-prefs --scene 1 --frames 2000 --build " + level.build() +
                                      " --input " + level.plan());
    EXPECT_EQ(replay.code, 0) << replay.out;
}

// The par is the shortened plan: never longer than the first plan that won, and here (a
// first plan full of needless jumps) shorter; without a par pass it is the first plan as
// found. Either way the plan written is the one the par describes, and it wins when played
// for just the par's frames.
TEST(Solve, TheParIsTheShortenedPlanAndThePlanWrittenWinsWithinIt) {
    const EditedLevel level([](json&) {});
    for (const char* par : {"--par-seconds 0", "--par-seconds 30"}) {
        SCOPED_TRACE(par);
        const auto r = runPlatformer(std::string("solve 1 --budget 60 --jobs 1 ") + par + " --build " + level.build() +
                                         " --out " + level.plan(),
                                     200);
        ASSERT_EQ(r.code, 0) << r.out;
        const Length found = lengthAfter(r.out, "the first plan found: ");
        const Length shortest = lengthAfter(r.out, "solved; par ");
        ASSERT_GT(found.frames, 0) << r.out;
        ASSERT_GT(shortest.frames, 0) << r.out;
        if (std::string(par) == "--par-seconds 0") {
            EXPECT_EQ(shortest.frames, found.frames) << r.out;
            EXPECT_EQ(shortest.jumps, found.jumps) << r.out;
        } else {
            EXPECT_LE(shortest.frames, found.frames) << r.out;
            EXPECT_LT(shortest.jumps, found.jumps) << r.out;
            EXPECT_NE(r.out.find("changes kept"), std::string::npos) << r.out;
        }
        const std::string dump = level.plan() + ".dump.json";
        const auto replay = runPlatformer("--headless --memory-prefs --scene 1 --build " + level.build() + " --frames " +
                                          std::to_string(shortest.frames) + " --input " + level.plan() +
                                          " --dump " + dump);
        ASSERT_EQ(replay.code, 0) << replay.out;
        const json d = json::parse(testsupport::readFileText(dump), nullptr, false);
        ASSERT_TRUE(d.is_object()) << replay.out;
        std::string panel;
        for (const auto& o : d["objects"])
            for (const auto& c : o["components"])
                if (c.value("type", "") == "GameManager") panel = c["fields"].value("uiWin", "");
        ASSERT_FALSE(panel.empty());
        bool winShown = false;
        for (const auto& o : d["objects"])
            if (o.value("path", "") == panel) winShown = o.value("activeInHierarchy", false);
        EXPECT_TRUE(winShown) << "the win panel " << panel << " after " << shortest.frames << " frames of the plan";
    }
}

// A state rebuilt by replay stands in for its forked copy only when every position,
// velocity and flag agrees; rebuilding every node must find them all the same, and the
// search must come to the same first plan as one that never rebuilds.
TEST(Solve, StatesRebuiltByReplayAreTheSameAsTheirForkedCopies) {
    const EditedLevel level([](json&) {});
    const auto always = runPlatformer("solve 1 --budget 60 --jobs 1 --par-seconds 0 --rebuild-after 1 --build " +
                                      level.build(), 200);
    const auto never = runPlatformer("solve 1 --budget 60 --jobs 1 --par-seconds 0 --rebuild-after 0 --build " +
                                     level.build(), 200);
    ASSERT_EQ(always.code, 0) << always.out;
    ASSERT_EQ(never.code, 0) << never.out;
    const auto [rebuilt, differed] = rebuilds(always.out);
    EXPECT_GT(rebuilt, 20) << always.out;
    EXPECT_EQ(differed, 0) << always.out;
    EXPECT_EQ(rebuilds(never.out), std::make_pair(0L, 0L)) << never.out;
    const Length a = lengthAfter(always.out, "the first plan found: "), n = lengthAfter(never.out, "the first plan found: ");
    EXPECT_EQ(a.frames, n.frames) << always.out << never.out;
    EXPECT_EQ(a.jumps, n.jumps) << always.out << never.out;
}

TEST(Solve, LevelsMadeUnwinnableOnPurposeAreReportedUnsolvedWithinTheirBudget) {
    const struct {
        const char* what;
        std::function<void(json&)> edit;
        const char* extra;     // arguments beyond the level and its budget
        const char* mentions;  // in the report besides "no plan within the budget"
    } cases[] = {
        {"the goal behind a wall too high to jump",
         [](json& objects) { objects.push_back(box("Blocking Wall", 55, 8, 1, 24)); }, "", "from its start"},
        {"the last gap widened beyond a jump",
         [](json& objects) {
             json* floor = findObject(objects, "Ground D");
             json* pit = findObject(objects, "Pit 2");
             ASSERT_TRUE(floor && pit);
             (*floor)["position"] = {61, -2};
             (*floor)["components"][0]["fields"]["size"] = {2, 4};
             (*pit)["position"] = {50, -2.5};
             (*pit)["components"][0]["fields"]["size"] = {20, 1};
         },
         "", "from its start"},
        {"the checkpoint on an island closed on every side",
         [](json& objects) {
             json* checkpoint = findObject(objects, "Checkpoint");
             ASSERT_TRUE(checkpoint);
             (*checkpoint)["position"] = {31.5, 21.75};
             objects.push_back(box("Island Floor", 31.5f, 20.5f, 6, 1));
             objects.push_back(box("Island Roof", 31.5f, 25.5f, 6, 1));
             objects.push_back(box("Island West", 28.5f, 23, 1, 6));
             objects.push_back(box("Island East", 34.5f, 23, 1, 6));
         },
         "--from-checkpoint 1", "checkpoint 1 'Checkpoint'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditedLevel level(c.edit);
        const auto r = runPlatformer(std::string("solve 1 --budget 4 --jobs 1 ") + c.extra + " --build " + level.build(), 120);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("no plan within the budget"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("solved;"), std::string::npos) << r.out;
    }
}

TEST(Solve, BadArgumentsAreRefusedWithExitCodeTwoAndAClearMessage) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"solve", "LEVEL"},
        {"solve 0", "LEVEL: expected the build index of a level (1 and up), got 0"},
        {"solve 99", "solve: LEVEL 99: the build list"},
        {"solve one", "LEVEL"},
        {"solve 1 --budget 0", "--budget: expected seconds above 0"},
        {"solve 1 --budget nan", "--budget"},
        {"solve 1 --jobs 0", "--jobs: expected 1 to 64, got 0"},
        {"solve 1 --par-seconds -1", "--par-seconds: expected seconds from 0 to 86400, got -1"},
        {"solve 1 --rebuild-after -2", "--rebuild-after: expected 0 or more forks, got -2"},
        {"solve 1 --from-checkpoint -1", "--from-checkpoint: expected 1 or more"},
        {"solve 1 --from-checkpoint 9", "--from-checkpoint 9: level 1 has 1 checkpoint: 'Checkpoint'"},
        {"solve 1 --out /nonexistent-folder/plan.json", "--out: cannot write /nonexistent-folder/plan.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = runPlatformer(c.args, 60);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST(Solve, ItsHelpSaysASearchCannotProveALevelImpossible) {
    const auto r = runPlatformer("solve --help", 30);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("cannot prove a level impossible"), std::string::npos) << r.out;
}

// Every shipped level, whatever it is made from (a scene file or a map), made unwinnable on
// purpose: its goal walled in on every side, and its first checkpoint walled in (started
// from there). Each is reported unsolved within its budget, naming where it started. The
// same walls far above the goal leave the copy winnable: the copy plays, the walls stop it.
class SolveShippedLevelBroken : public ::testing::TestWithParam<int> {};

TEST_P(SolveShippedLevelBroken, IsReportedUnsolvedWithinItsBudget) {
    const int shipped = GetParam();
    const Landmarks at = landmarksOf(shipped);
    ASSERT_FALSE(at.goal.x == 0 && at.goal.y == 0) << "level " << shipped << " has no goal in its dump";
    struct Case {
        std::string what;
        std::function<void(json&)> edit;
        std::string extra, mentions;
    };
    std::vector<Case> cases{{"the goal walled in", [&](json& o) { wallIn(o, "Goal Box", at.goal.x, at.goal.y); }, "",
                             "from its start"}};
    if (!at.checkpoints.empty())
        cases.push_back({"the first checkpoint walled in",
                         [&](json& o) { wallIn(o, "Checkpoint Box", at.checkpoints[0].x, at.checkpoints[0].y); },
                         "--from-checkpoint 1", "from checkpoint 1 "});
    {
        SCOPED_TRACE("level " + std::to_string(shipped) + ": the same walls far above the goal");
        const EditedLevel level([&](json& o) { wallIn(o, "Box Aside", at.goal.x, at.goal.y + 40); }, shipped, "-aside");
        const auto r = runPlatformer("solve 1 --budget 60 --jobs 1 --par-seconds 0 --build " + level.build(), 200);
        EXPECT_EQ(r.code, 0) << r.out;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("level " + std::to_string(shipped) + ": " + c.what);
        const EditedLevel level(c.edit, shipped, "-" + std::to_string(i));
        const auto r = runPlatformer("solve 1 --budget 4 --jobs 1 " + c.extra + " --build " + level.build(), 120);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("no plan within the budget"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("solved;"), std::string::npos) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SolveShippedLevelBroken, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
