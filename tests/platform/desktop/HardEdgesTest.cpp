// Hostile files and arguments given to the real program: each gets a clear message and exit 1
// or 2, never a signal, a hang or a store moved or replaced that was not ours to touch.
#include "support/RunProgram.hpp"

#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
using Result = testsupport::ProgramResult;
constexpr int kLimit = 30;  // seconds: anything slower counts as a hang

// Each test gets its own folder holding a small valid project: a build list naming one scene with
// one object. A test adds its hostile files to that folder, builds an argument string with `game`
// or `withScene`, and starts the program as a separate process, so a crash or hang there becomes a
// result to check instead of ending the tests.
class HardEdges : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running at the same time out of each other's
        // folders. A process id can come round again after a killed run, so the folder is cleared
        // before use as well as afterwards.
        dir = fs::temp_directory_path() / ("edges-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "animations");
        write("build.json", R"({"scenes": ["scenes/a.json"]})");
        write("scenes/a.json", R"({"name": "A", "objects": [{"name": "Here", "position": [1, 2]}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps the bytes exactly as given, which the NUL and byte-order mark cases need.
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // program starts. A stream creates no folders, so `SetUp` has to make every subfolder used in
    // `name`.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Preferences stay in memory here, so these runs leave no store behind. Tests about the store
    // itself must build their own arguments with `--prefs`.
    std::string game(const std::string& build = "build.json") const {
        return "--headless --frames 3 --memory-prefs --build " + path(build);
    }
    // Arguments for a run of a build list whose only scene is `sceneText` (each call its own files).
    std::string withScene(const std::string& sceneText) {
        const std::string n = std::to_string(++scenes);
        write("scenes/s" + n + ".json", sceneText);
        // The raw strings are split around the number: for n = 1 the text is {"scenes":
        // ["scenes/s1.json"]}.
        write("build" + n + ".json", R"({"scenes": ["scenes/s)" + n + R"(.json"]})");
        return game("build" + n + ".json");
    }
    int scenes = 0;
    fs::path dir;
};

// Repeats the opening and closing text `depth` times around `inner`: nested(2, "[", "", "]") gives
// [[]]. It loops instead of recursing, so a depth of 50,000 costs this process no stack.
std::string nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

std::string scene(const std::string& objects) { return R"({"name": "S", "objects": [)" + objects + "]}"; }

}  // namespace

// The files are all made first, then every case is one run of the program, checked for its exit
// code, a piece of its message and the length of its output. In this table bad input to a game run
// exits with 2, while `validate` and the unwritable log exit with 1.
TEST_F(HardEdges, BadDataGetsAClearErrorAndExitOneOrTwoNeverASignal) {
    // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever. The
    // program has to look at the file type first, or the case runs into `kLimit`.
    ASSERT_EQ(::mkfifo(path("pipe.json").c_str(), 0600), 0);
    write("huge.json", std::string(17 * 1024 * 1024, ' '));
    // The Animator case below names this file through its controller field, "Fast".
    write("animations/Fast.json",
          R"({"parameters": [], "states": [{"name": "S", "frames": ["items/coin_0"], "fps": 1e30}]})");
    write("deep-input.json", R"({"events": [{"frame": 0, "button": )" + nested(50000, "[", "", "]") + "}]}");
    // The largest double is about 1.8e308, so 1e309 does not fit. The scene list beside it is
    // valid, which leaves that number as the only reason to fail.
    write("out-of-range-build.json", R"({"scenes": ["scenes/a.json"], "x": 1e309})");
    ASSERT_EQ(::mkfifo(path("pipe.csv").c_str(), 0600), 0);
    // The name ends in .csv but the target is a device that never reaches an end. The type has to
    // be judged after following the link.
    fs::create_symlink("/dev/zero", dir / "zero.csv");
    // The quoted cell is closed properly, so size is the only thing wrong with this table.
    write("huge.csv", "Key,English\nk,\"" + std::string(17 * 1024 * 1024, 'x') + "\"\n");
    write("nul.csv", std::string("Key,English\nk,a\0b\n", 19));
    write("bom.csv", "\xEF\xBB\xBFKey,English\nk,a\n\xEF\xBB\xBFj,b\n");
    struct Case {
        const char* what;
        std::string args;
        int code;
        std::string message;
    };
    // Entries of a braced list are evaluated in order, so the first `withScene` call writes
    // s1.json. Its own message and the later `validate` of scenes/s1.json depend on that: put new
    // scene cases after it. Column 54 comes from `scene`, which adds 26 characters in front, and
    // the 27 characters of the object before 1e309.
    const Case cases[] = {
        {"a number beyond double", withScene(scene(R"({"name": "A", "position": [1e309, 0]})")), 2,
         "s1.json:1:54: malformed JSON: the number 1e309 is out of range"},
        {"a position beyond float", withScene(scene(R"({"name": "A", "position": [1e39, 0]})")), 2,
         "/objects/0 (A)/position: expected [x, y] or [x, y, z] (numbers from -1000000 to 1000000)"},
        {"an int spelled past 64 bits signed",
         withScene(scene(
             R"({"name": "T", "components": [{"type": "SceneTimer", "fields": {"sceneIndex": 18446744073709551615}}]})")),
         2, "expected a 32-bit integer, 18446744073709551615 is out of range"},
        {"a field value nested 50,000 deep",
         withScene(scene(R"({"name": "A", "components": [{"type": "SceneTimer", "fields": {"delay": )" +
                         nested(50000, "[", "", "]") + "}}]}")),
         2, "nested deeper than 256 levels"},
        {"20,000 nested children", withScene(scene(nested(20000, R"({"name": "a", "children": [)", "", "]}"))), 2,
         "nested deeper than 256 levels"},
        {"an animation at 1e30 frames per second",
         withScene(scene(R"({"name": "A", "components": [{"type": "Animator", "fields": {"controller": "Fast"}}]})")),
         2, "/states/0/fps: expected a number of frames per second above 0, up to 1000, got 1e+30"},
        {"a build list with a number beyond double", game("out-of-range-build.json"), 2,
         "the number 1e309 is out of range"},
        {"an input script nested 50,000 deep", game() + " --input " + path("deep-input.json"), 2,
         "nested deeper than 256 levels"},
        {"input from a device", game() + " --input /dev/zero", 2,
         "/dev/zero: cannot open the file: not a regular file"},
        {"input from a FIFO", game() + " --input " + path("pipe.json"), 2, "not a regular file"},
        {"input from a folder", game() + " --input " + dir.string(), 2, "not a regular file"},
        {"an input script over 16 MB", game() + " --input " + path("huge.json"), 2, "larger than 16 MB"},
        {"validate on a device", "validate /dev/zero", 1, "/dev/zero: cannot read the file: not a regular file"},
        {"validate on a table that is a FIFO", "validate " + path("pipe.csv"), 1, "not a regular file"},
        {"validate on a table linked to a device", "validate " + path("zero.csv"), 1,
         "zero.csv: cannot read the file: not a regular file"},
        {"validate on a table over 16 MB", "validate " + path("huge.csv"), 1, "larger than 16 MB"},
        {"validate on a table holding a NUL byte", "validate " + path("nul.csv"), 1, "nul.csv:2:4: a NUL byte"},
        {"validate on a table with a byte-order mark inside", "validate " + path("bom.csv"), 1,
         "bom.csv:3:1: a byte-order mark inside the file"},
        {"validate on a number beyond double", "validate " + path("scenes/s1.json"), 1, "malformed JSON"},
        {"frames past 64 bits",
         "--headless --memory-prefs --build " + path("build.json") + " --frames 99999999999999999999", 2,
         "--frames: expected a whole number"},
        {"a log that cannot be written", game() + " --log /dev/full", 1, "cannot write the log file /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = testsupport::runPlatformer(c.args, kLimit);
        EXPECT_EQ(r.code, c.code) << r.out.substr(0, 2000);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out.substr(0, 2000);
        // Some inputs hold 50,000 brackets or 17 MB of text, so a message that echoed its input
        // whole would break this bound.
        EXPECT_LT(r.out.size(), 4000u) << "messages quote a bounded prefix";
    }
}

TEST_F(HardEdges, TheFrameTimeMustBeFiniteAndInRange) {
    struct Case {
        const char* dt;
        int code;
    };
    // 1e-400 is below the smallest double, so it cannot be held as a positive number and is
    // refused just as 0 is. The last two values show that ordinary steps still run.
    for (const Case c : {Case{"nan", 2}, Case{"-nan", 2}, Case{"inf", 2}, Case{"-1", 2}, Case{"0", 2},
                         Case{"1e-400", 2}, Case{"2", 2}, Case{"0.5", 0}, Case{"0.0001", 0}}) {
        SCOPED_TRACE(c.dt);
        const Result r = testsupport::runPlatformer(game() + " --dt " + c.dt, kLimit);
        EXPECT_EQ(r.code, c.code) << r.out;
        if (c.code != 0) {
            EXPECT_NE(r.out.find("--dt"), std::string::npos) << r.out;
        }
    }
}

// Whatever sits at the --prefs path, if it is not a regular file nothing renames, replaces or
// writes it: readers and writers alike say so and exit 2.
TEST_F(HardEdges, PrefsTargetsThatAreNotRegularFilesStayUntouched) {
    struct Target {
        const char* what;
        // Creates the obstacle at `at`. `dir` is there for the one case that needs a second path,
        // the folder its link points to. The lambdas capture nothing, so they convert to plain
        // function pointers.
        void (*make)(const fs::path& at, const fs::path& dir);
    };
    const Target targets[] = {
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a FIFO", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0600); }},
        {"a link to a device", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/null", at); }},
        {"a link to a folder",
         [](const fs::path& at, const fs::path& dir) {
             fs::create_directory(dir / "real");
             fs::create_symlink(dir / "real", at);
         }},
    };
    // "game" is not a command of the program but a marker for a headless run, which gets its
    // arguments separately below.
    const std::string verbs[] = {"prefs dump", "prefs get Money", "prefs set Money int 5", "prefs delete Money",
                                 "game"};
    for (const Target& t : targets) {
        for (const std::string& verb : verbs) {
            SCOPED_TRACE(std::string(t.what) + ", " + verb);
            const fs::path at = dir / "prefs.sqlite";
            // Removing a link leaves its target alone, so the folder behind the link has to be
            // cleared by its own call.
            fs::remove_all(at);
            fs::remove_all(dir / "real");
            t.make(at, dir);
            // The type is taken without following links. A link replaced by a regular file would
            // then show up as a changed kind in the check after the run.
            const auto kind = fs::symlink_status(at).type();
            const std::string args =
                verb == "game" ? "--headless --frames 3 --build " + path("build.json") + " --prefs " + at.string()
                               : verb + " --prefs " + at.string();
            const Result r = testsupport::runPlatformer(args, kLimit);
            EXPECT_EQ(r.code, 2) << r.out;
            EXPECT_NE(r.out.find("is not a regular file"), std::string::npos) << r.out;
            EXPECT_EQ(fs::symlink_status(at).type(), kind);
            // Catches a target that was moved aside or a new file prepared next to it. The final
            // dot in the prefix keeps prefs.sqlite itself from matching.
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_FALSE(e.path().filename().string().starts_with("prefs.sqlite.")) << e.path();
        }
    }
}

TEST_F(HardEdges, ReadingADamagedStoreLeavesItWhereItIsAndTheNextWriteReplacesIt) {
    const std::string prefs = " --prefs " + path("prefs.sqlite");
    const std::string junk(3000, 'x');
    write("prefs.sqlite", junk);
    // Both commands run against the same file, so the second also proves that the first left the
    // damage in place.
    for (const char* verb : {"prefs dump", "prefs get Money"}) {
        SCOPED_TRACE(verb);
        const Result r = testsupport::runPlatformer(verb + prefs, kLimit);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("is damaged"), std::string::npos) << r.out;
        std::ifstream in(path("prefs.sqlite"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
        // SQLite keeps its write-ahead log beside the store under this name, and a read that fails
        // must not leave one.
        EXPECT_FALSE(fs::exists(path("prefs.sqlite-wal")));
    }
    // A write may replace the damaged store. Reading the 7 back in a new process shows that the
    // result is a working store on disk.
    EXPECT_EQ(testsupport::runPlatformer("prefs set Money int 7" + prefs, kLimit).code, 0);
    const Result got = testsupport::runPlatformer("prefs get Money" + prefs, kLimit);
    EXPECT_EQ(got.code, 0) << got.out;
    EXPECT_EQ(got.out, "7\n");
}

TEST_F(HardEdges, KeysThatWouldMakeTheDumpAmbiguousAreRefused) {
    const std::string prefs = " --prefs " + path("prefs.sqlite");
    // Through /bin/sh: printf makes the control characters.
    for (const char* key : {"''", "\"$(printf 'a\\tb')\"", "\"$(printf 'a\\nb')\"", "\"$(printf 'a\\rb')\""}) {
        SCOPED_TRACE(key);
        for (const std::string& verb : {"set " + std::string(key) + " int 1", "get " + std::string(key)}) {
            const Result r = testsupport::runPlatformer("prefs " + verb + prefs, kLimit);
            EXPECT_EQ(r.code, 2) << r.out;
            EXPECT_NE(r.out.find("refused the key"), std::string::npos) << r.out;
        }
    }
    // An empty dump proves that no refused `set` stored anything.
    EXPECT_EQ(testsupport::runPlatformer("prefs dump" + prefs, kLimit).out, "");
}

TEST_F(HardEdges, AStringValueHoldingNulBytesComesBackWhole) {
    const std::string value("a\0b\0", 4);
    {
        // The inner scope destroys the store before the program opens the same file.
        platform::PrefsStore store(platform::openSqlitePrefs(path("prefs.sqlite")));
        store.setString("Name", value);
        ASSERT_TRUE(store.flush());
    }
    const std::string prefs = " --prefs " + path("prefs.sqlite");
    // Comparing whole strings catches a cut at either NUL: treated as a C string, the value would
    // come back as just "a".
    EXPECT_EQ(testsupport::runPlatformer("prefs get Name" + prefs, kLimit).out, value + "\n");
    EXPECT_EQ(testsupport::runPlatformer("prefs dump" + prefs, kLimit).out, "Name\tstring\t" + value + "\n");
}
