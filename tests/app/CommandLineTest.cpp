// The `platformer` program as a user and CI run it: exit codes, messages,
// validate, prefs and the state dump.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
using Result = testsupport::ProgramResult;
Result run(const std::string& args) { return testsupport::runPlatformer(args); }

// Gives each test a folder of its own with a two-scene build list, in which scene A hands over to
// scene B after half a second. Tests add or overwrite files there and then run the program on
// them.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "scenes");
        write("build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
        // sceneIndex counts from 0 in the build list, so 1 is scene B.
        write("scenes/a.json", R"({"name": "A", "objects": [{"name": "Timer", "components": [
            {"type": "SceneTimer", "fields": {"delay": 0.5, "sceneIndex": 1}}]}]})");
        write("scenes/b.json", R"({"name": "B", "objects": [{"name": "Here", "position": [1, 2, 3]}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // following run reads it. The folder must exist already: a stream that fails to open writes
    // nothing and raises no error.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Runs of one test that use these arguments share one preferences file, which TearDown removes
    // with the folder.
    std::string common() const { return "--headless --build " + path("build.json") + " --prefs " + path("prefs.sqlite"); }
    fs::path dir;
};
}  // namespace

TEST_F(CommandLine, AHeadlessRunDumpsTheFinalStateAndThePreferences) {
    // A separate process stores the balance, so the 42 in the dump below can only have come
    // through the preferences file.
    ASSERT_EQ(run("prefs set Money int 42 --prefs " + path("prefs.sqlite")).code, 0);
    // The 40 frames have to last longer than the timer's 0.5 s, or the dump would still show scene
    // A.
    const Result r = run(common() + " --frames 40 --dump " + path("dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    const auto dump = nlohmann::json::parse(std::ifstream(path("dump.json")));
    EXPECT_EQ(dump["scene"]["name"], "B");  // the timer moved on after 0.5 s
    EXPECT_EQ(dump["scene"]["buildIndex"], 1);
    EXPECT_EQ(dump["frame"], 40);
    // One object in all: the Timer of scene A must be gone after the change of scene.
    ASSERT_EQ(dump["objects"].size(), 1u);
    EXPECT_EQ(dump["objects"][0]["path"], "Here");
    EXPECT_EQ(dump["objects"][0]["position"], nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_EQ(dump["prefs"]["Money"]["value"], 42);
}

TEST_F(CommandLine, BadArgumentsAndBadDataExitWithTwoBeforeTheFirstFrame) {
    write("bad-input.json", R"({"events": [{"frame": 3, "button": "Jump"}]})");
    write("scenes/broken.json", R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The unknown component type sits in the second scene listed, behind a first one that loads.
    write("broken-build.json", R"({"scenes": ["scenes/a.json", "scenes/broken.json"]})");
    write("services-array.json", "[]");
    // Two faults in one file. Two of the cases below run it and look for one fault each, so a run
    // that stopped at the first fault would fail one of them.
    write("services-bad.json", R"({"storefront": {"rate": 0}, "account": {"balance": "lots"}})");
    write("services-unknown.json", R"({"ads": {}})");
    struct Case {
        std::string args;
        std::string message;
    };
    // Each case pairs the arguments with a fragment the output has to contain. The fragments name
    // the option, or the file and the JSON path of the fault.
    const Case cases[] = {
        {common() + " --scene 5", "--scene 5: the build list"},
        {common() + " --input " + path("bad-input.json"), "bad-input.json: /events/0"},
        {common() + " --input " + path("missing.json"), "missing.json"},
        {"--headless --build " + path("broken-build.json") + " --prefs " + path("p.sqlite"), "unknown component type 'Nope'"},
        {common() + " --frames -3", "--frames"},
        {common() + " --bogus", "bogus"},
        {common() + " --services " + path("nowhere.json"), "nowhere.json: cannot read the services file"},
        {common() + " --services " + path("services-array.json"), "services-array.json: /: expected an object"},
        {common() + " --services " + path("services-unknown.json"), "services-unknown.json: /ads: unknown key (expected mobileAds, videoAds, webPortal, storefront, account)"},
        {common() + " --services " + path("services-bad.json"),
         "services-bad.json: /storefront/rate: expected a whole number from 1 to 1000000, got 0"},
        {common() + " --services " + path("services-bad.json"),
         "services-bad.json: /account/balance: expected a whole number that fits 64 bits"},
    };
    for (const Case& c : cases) {
        // Adds the arguments to a failure's message, which would otherwise not tell which case
        // failed. The checks below don't end the test, so the remaining cases still run.
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// The services file is read once, by one reader: each fault of its storefront and account
// members is one line naming the file, and the run stops before it opens the preferences.
TEST_F(CommandLine, ABadServicesFileIsRefusedOnceBeforeThePreferencesOpen) {
    write("services-bad.json", R"({"storefront": {"rate": 0}, "account": {"balance": "lots"}})");
    const Result r = run(common() + " --services " + path("services-bad.json") + " --frames 5");
    EXPECT_EQ(r.code, 2) << r.out;
    for (const std::string& line :
         {path("services-bad.json") + ": /storefront/rate: ", path("services-bad.json") + ": /account/balance: "}) {
        std::size_t seen = 0;
        // Counts every occurrence by restarting the search one character after the last hit. The
        // file's full path is part of the searched text, so a second report of the same fault
        // would make the count 2.
        for (std::size_t at = r.out.find(line); at != std::string::npos; at = r.out.find(line, at + 1)) ++seen;
        EXPECT_EQ(seen, 1u) << line << "\n" << r.out;
    }
    // Nothing in this test creates the preferences file, so finding it would mean that the run got
    // as far as opening it.
    EXPECT_FALSE(fs::exists(path("prefs.sqlite")));
}

TEST_F(CommandLine, ValidateIsCleanOrListsOneLinePerError) {
    Result r = run("validate --build " + path("build.json"));
    EXPECT_EQ(r.code, 0) << r.out;
    // The faults lie at different depths: a string as the object's position, and a string as the
    // delay of its component.
    write("scenes/two-errors.json", R"({"name": "X", "objects": [{"name": "A", "position": "here",
        "components": [{"type": "SceneTimer", "fields": {"delay": "soon"}}]}]})");
    // A scene file can be named after the build list without being part of it.
    r = run("validate --build " + path("build.json") + " " + path("scenes/two-errors.json"));
    // Errors found by validate give 1, while a game run that refuses its data gives 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("/objects/0 (A)/position: expected [x, y]"), std::string::npos) << r.out;
    // The fields are checked even though the object's own keys were wrong: both errors in one run.
    EXPECT_NE(r.out.find("/objects/0 (A)/components/0/fields/delay: expected a number, got a string"),
              std::string::npos)
        << r.out;
    // Two line ends in the whole output: one line per error and no summary after them.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
}

TEST_F(CommandLine, PrefsSetGetDeleteAndDumpSortedByKey) {
    const std::string prefs = " --prefs " + path("p.sqlite");
    ASSERT_EQ(run("prefs set Money int 150" + prefs).code, 0);
    ASSERT_EQ(run("prefs set CheckpointX float 12.5" + prefs).code, 0);
    ASSERT_EQ(run("prefs set Language string PT_BR" + prefs).code, 0);
    ASSERT_EQ(run("prefs set Ch1 int 1" + prefs).code, 0);
    // A fraction is refused as an int with exit code 2, and the get that follows shows that the
    // stored 150 was left alone.
    EXPECT_EQ(run("prefs set Money int 3.5" + prefs).code, 2);
    EXPECT_EQ(run("prefs get Money" + prefs).out, "150\n");
    // The keys were set in the order Money, CheckpointX, Language, Ch1, so this output shows
    // sorting and not the order of writing. Ch1 comes before CheckpointX because a digit sorts
    // before a letter.
    EXPECT_EQ(run("prefs dump" + prefs).out,
              "Ch1\tint\t1\nCheckpointX\tfloat\t12.5\nLanguage\tstring\tPT_BR\nMoney\tint\t150\n");
    ASSERT_EQ(run("prefs delete Ch1" + prefs).code, 0);
    // A key that isn't there gives 1, unlike the 2 for a bad value.
    EXPECT_EQ(run("prefs get Ch1" + prefs).code, 1);
}

TEST_F(CommandLine, ADamagedPreferencesFileIsReportedOnceAndTheGamePlaysOn) {
    // 3000 bytes that are no SQLite database. The size is used below to recognize the same file
    // under another name.
    write("prefs.sqlite", std::string(3000, 'x'));
    const Result r = run(common() + " --frames 40 --dump " + path("dump.json"));
    EXPECT_EQ(r.code, 0) << r.out;
    // One error line, naming the file.
    std::size_t errors = 0;
    for (std::size_t at = r.out.find("error: "); at != std::string::npos; at = r.out.find("error: ", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << r.out;
    EXPECT_NE(r.out.find("error: prefs: " + path("prefs.sqlite")), std::string::npos) << r.out;
    // The damaged file has to survive under a name that starts with "prefs.sqlite.", at its full
    // size. The dot at the end of the prefix keeps a new prefs.sqlite from matching.
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir))
        keptAside = keptAside || (e.path().filename().string().starts_with("prefs.sqlite.") && fs::file_size(e.path()) == 3000);
    EXPECT_TRUE(keptAside);
}

// A designer's level in a folder of its own: the game and validate find the
// layer table, templates, pictures and localization tables beside the build list
// first, then in the game's assets folder, so they agree on what is wrong and what
// is fine, and the level's labels show the game's texts.
TEST_F(CommandLine, ALevelOutsideTheAssetsFolderIsReadTheSameByTheGameAndValidate) {
    fs::create_directories(dir / "templates");
    // The test's folder has neither a layer table nor this picture, so "Hazard" and the coin have
    // to be found in the assets folder, while the template itself is found here.
    write("templates/Local.json", R"({"name": "Local", "object": {"name": "Local", "layer": "Hazard",
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": "items/coin_0"}}]}})");
    // The Coin template comes from the assets folder and Local from the test's own, so one scene
    // uses both places.
    write("scenes/level.json", R"({"name": "Mine", "objects": [
        {"name": "Floor", "layer": "Ground"},
        {"template": "Coin", "position": [2, 1]},
        {"template": "Local", "position": [4, 1]},
        {"name": "Look", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "items/coin_0"}}]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "?"}},
                                         {"type": "LocalizedText", "fields": {"key": "button.menu"}}]}]})");
    write("mine.json", R"({"scenes": ["scenes/level.json"]})");
    const std::string build = " --build " + path("mine.json");

    Result r = run("--headless --frames 5 --memory-prefs" + build + " --dump " + path("dump.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("localization tables"), std::string::npos) << r.out;
    const auto dump = nlohmann::json::parse(std::ifstream(path("dump.json")));
    EXPECT_EQ(dump["scene"]["name"], "Mine");
    // Finds the label by its path, so the test doesn't depend on the order of the objects in the
    // dump.
    const auto label = std::find_if(dump["objects"].begin(), dump["objects"].end(),
                                    [](const nlohmann::json& o) { return o["path"] == "Label"; });
    // Has to stop the test here: the next line would read through an end iterator.
    ASSERT_NE(label, dump["objects"].end());
    // Component 0 is the Text, stored as "?". It reads "MENU" only if LocalizedText found its key
    // in the tables and replaced the text.
    EXPECT_EQ((*label)["components"][0]["fields"]["text"], "MENU") << label->dump();
    r = run("validate" + build);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "clean\n");
    // Naming the scene and the template as well has them checked as files of their own, and the
    // output is still the single line.
    r = run("validate" + build + " " + path("scenes/level.json") + " " + path("templates/Local.json"));
    EXPECT_EQ(r.out, "clean\n");

    // The same misspelt layer is one line in both, with the nearest name.
    write("scenes/level.json", R"({"name": "Mine", "objects": [{"name": "Floor", "layer": "Grond"}]})");
    // Holds the complete line with its line end, so that file, path, message and suggestion are
    // compared in both programs' output.
    const std::string line =
        path("scenes/level.json") + ": /objects/0 (Floor)/layer: unknown layer 'Grond'; did you mean 'Ground'?\n";
    r = run("--headless --frames 5 --memory-prefs" + build);
    EXPECT_EQ(r.code, 2);
    // The game may print other lines around this one, so it is searched for; validate's output
    // below has to equal it exactly.
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    r = run("validate" + build);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, line);
}

// The playing options of `platformer --help` and the table of docs/cli.md: each option in the
// table exactly once, none missing, none the program does not know.
TEST(CommandLineDocs, EveryPlayingOptionHasExactlyOneRowInTheGuide) {
    // The help text is the reference: options are read from it, then from the guide's table, and
    // the two sets are compared in both directions.
    const Result help = run("--help");
    ASSERT_EQ(help.code, 0) << help.out;
    std::map<std::string, int> known;
    for (std::size_t at = 0; (at = help.out.find("  --", at)) != std::string::npos;) {
        // `at` is on the two spaces before the dashes, so the name starts at at + 2 and runs to a
        // space, a line end or "=". A help line "  --scene N" gives "--scene", dashes included.
        const std::size_t end = help.out.find_first_of(" \n=", at + 2);
        known[help.out.substr(at + 2, end - at - 2)] = 0;
        at = end;
    }
    // Guards against a changed help layout: with few or no options found, the last loop would pass
    // with little or nothing to check.
    ASSERT_GT(known.size(), 10u) << help.out;
    known.erase("help");
    std::map<std::string, int> rows;
    std::istringstream guide(testsupport::readFileText(fs::path(testsupport::gameAssetsRoot()) / ".." / "docs" / "cli.md"));
    // A row starts with "| `--", so the name begins at character 3. The search for its end starts
    // at 5, past the opening backquote and the dashes, and stops at a space or the closing
    // backquote: "| `--scene N`" gives "--scene", the same form as the keys of `known`.
    for (std::string line; std::getline(guide, line);)
        if (line.rfind("| `--", 0) == 0) ++rows[line.substr(3, line.find_first_of(" `", 5) - 3)];
    // From the guide to the program: this finds doubled rows and rows for options that the help
    // doesn't list.
    for (const auto& [option, n] : rows) {
        EXPECT_EQ(n, 1) << option << " has " << n << " rows";
        EXPECT_TRUE(known.count(option)) << option << " is in the guide but the program does not know it";
    }
    // From the program to the guide: this finds options without a row, which the loop above can't
    // see.
    for (const auto& [option, n] : known) EXPECT_TRUE(rows.count(option)) << option << " has no row in the guide";
}
