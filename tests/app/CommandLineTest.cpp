// The `platformer` program as a user and CI run it: exit codes, messages,
// validate, prefs and the state dump.
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
using Result = testsupport::ProgramResult;
Result run(const std::string& args) { return testsupport::runPlatformer(args); }

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        write("build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
        write("scenes/a.json", R"({"name": "A", "objects": [{"name": "Timer", "components": [
            {"type": "SceneTimer", "fields": {"delay": 0.5, "sceneIndex": 1}}]}]})");
        write("scenes/b.json", R"({"name": "B", "objects": [{"name": "Here", "position": [1, 2, 3]}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string common() const { return "--headless --build " + path("build.json") + " --prefs " + path("prefs.sqlite"); }
    fs::path dir;
};
}  // namespace

TEST_F(CommandLine, AHeadlessRunDumpsTheFinalStateAndThePreferences) {
    ASSERT_EQ(run("prefs set Money int 42 --prefs " + path("prefs.sqlite")).code, 0);
    const Result r = run(common() + " --frames 40 --dump " + path("dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    const auto dump = nlohmann::json::parse(std::ifstream(path("dump.json")));
    EXPECT_EQ(dump["scene"]["name"], "B");  // the timer moved on after 0.5 s
    EXPECT_EQ(dump["scene"]["buildIndex"], 1);
    EXPECT_EQ(dump["frame"], 40);
    ASSERT_EQ(dump["objects"].size(), 1u);
    EXPECT_EQ(dump["objects"][0]["path"], "Here");
    EXPECT_EQ(dump["objects"][0]["position"], nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_EQ(dump["prefs"]["Money"]["value"], 42);
}

TEST_F(CommandLine, BadArgumentsAndBadDataExitWithTwoBeforeTheFirstFrame) {
    write("bad-input.json", R"({"events": [{"frame": 3, "button": "Jump"}]})");
    write("scenes/broken.json", R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    write("broken-build.json", R"({"scenes": ["scenes/a.json", "scenes/broken.json"]})");
    write("services-array.json", "[]");
    write("services-bad.json", R"({"ads": {}, "storefront": {"rate": 0}, "account": {"balance": "lots"}})");
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {common() + " --scene 5", "--scene 5: the build list"},
        {common() + " --input " + path("bad-input.json"), "bad-input.json: /events/0"},
        {common() + " --input " + path("missing.json"), "missing.json"},
        {"--headless --build " + path("broken-build.json") + " --prefs " + path("p.sqlite"), "unknown component type 'Nope'"},
        {common() + " --frames -3", "--frames"},
        {common() + " --bogus", "bogus"},
        {common() + " --services " + path("nowhere.json"), "--services: cannot open"},
        {common() + " --services " + path("services-array.json"),
         "expected a JSON object whose members are service names"},
        {common() + " --services " + path("services-bad.json"),
         "services-bad.json: storefront: \"rate\": expected a whole number from 1 to 1000000, found 0"},
        {common() + " --services " + path("services-bad.json"),
         "services-bad.json: account: \"balance\": expected a whole number that fits 64 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(CommandLine, ValidateIsCleanOrListsOneLinePerError) {
    Result r = run("validate --build " + path("build.json"));
    EXPECT_EQ(r.code, 0) << r.out;
    write("scenes/two-errors.json", R"({"name": "X", "objects": [{"name": "A", "position": "here",
        "components": [{"type": "SceneTimer", "fields": {"delay": "soon"}}]}]})");
    r = run("validate --build " + path("build.json") + " " + path("scenes/two-errors.json"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("/objects/0/position: expected [x, y]"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;  // the field check waits for a sound structure
}

TEST_F(CommandLine, PrefsSetGetDeleteAndDumpSortedByKey) {
    const std::string prefs = " --prefs " + path("p.sqlite");
    ASSERT_EQ(run("prefs set Money int 150" + prefs).code, 0);
    ASSERT_EQ(run("prefs set CheckpointX float 12.5" + prefs).code, 0);
    ASSERT_EQ(run("prefs set Language string PT_BR" + prefs).code, 0);
    ASSERT_EQ(run("prefs set Ch1 int 1" + prefs).code, 0);
    EXPECT_EQ(run("prefs set Money int 3.5" + prefs).code, 2);
    EXPECT_EQ(run("prefs get Money" + prefs).out, "150\n");
    EXPECT_EQ(run("prefs dump" + prefs).out,
              "Ch1\tint\t1\nCheckpointX\tfloat\t12.5\nLanguage\tstring\tPT_BR\nMoney\tint\t150\n");
    ASSERT_EQ(run("prefs delete Ch1" + prefs).code, 0);
    EXPECT_EQ(run("prefs get Ch1" + prefs).code, 1);
}

TEST_F(CommandLine, ADamagedPreferencesFileIsReportedOnceAndTheGamePlaysOn) {
    write("prefs.sqlite", std::string(3000, 'x'));
    const Result r = run(common() + " --frames 40 --dump " + path("dump.json"));
    EXPECT_EQ(r.code, 0) << r.out;
    // One error line, naming the file.
    std::size_t errors = 0;
    for (std::size_t at = r.out.find("error: "); at != std::string::npos; at = r.out.find("error: ", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << r.out;
    EXPECT_NE(r.out.find("error: prefs: " + path("prefs.sqlite")), std::string::npos) << r.out;
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir))
        keptAside = keptAside || (e.path().filename().string().starts_with("prefs.sqlite.") && fs::file_size(e.path()) == 3000);
    EXPECT_TRUE(keptAside);
}
