// `platformer solve`: a level made unwinnable on purpose is reported unsolved within its
// budget (never as solved), a winnable copy of the same level is solved and its plan
// replays to the win panel, and bad arguments are refused with exit code 2.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// A build list in a folder of the test's own: the shipped menu and level 1 as `edit` leaves it.
class EditedLevel {
public:
    explicit EditedLevel(const std::function<void(json& objects)>& edit)
        : dir_(fs::temp_directory_path() /
               ("solve-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        const fs::path assets = testsupport::gameAssetsRoot();
        fs::create_directories(dir_ / "scenes");
        fs::copy_file(assets / "scenes/0.json", dir_ / "scenes/0.json", fs::copy_options::overwrite_existing);
        std::ifstream in(assets / "scenes/1.json");
        json level = json::parse(in);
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

}  // namespace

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
        {"solve 99", "--scene 99: the build list"},
        {"solve one", "LEVEL"},
        {"solve 1 --budget 0", "--budget: expected seconds above 0"},
        {"solve 1 --budget nan", "--budget"},
        {"solve 1 --jobs 0", "--jobs: expected 1 to 64, got 0"},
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
