// A folder that refuses writes. Root may write anywhere, so when the suite runs as root the store
// runs in a child process that has become an unprivileged user first.
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include "platform/prefs/PrefsTestSupport.hpp"
#include "support/RunProgram.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace platform {
namespace {

using prefs_test::filesStartingWith;
using prefs_test::LogCapture;
using prefs_test::TempDir;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process (as nobody when we are root) and returns what it returned:
// empty when all its checks held, else what went wrong.
std::string runUnprivileged(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string result;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            result = "cannot become an unprivileged user";
        } else {
            result = body();
        }
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(result.empty() ? 0 : 1);  // no test framework teardown in the child
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child did not exit normally; " + result;
    if (WEXITSTATUS(status) != 0 && result.empty()) return "child failed without saying why";
    return result;
}

struct ReadOnlyCase {
    const char* name;
    bool withProgress;  // a file from an earlier run is already there
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    TempDir dir;
};

TEST_P(ReadOnlyFolder, ReadsWhatIsThereReportsOnceAndKeepsValuesInMemory) {
    const fs::path folder = dir.path() / "ro";
    const std::string path = (folder / "prefs.sqlite").string();
    fs::create_directory(folder);
    if (GetParam().withProgress) {
        LogCapture quiet;
        PrefsStore store(openSqlitePrefs(path));
        store.setInt("Level", 5);
        ASSERT_TRUE(store.flush());
    }
    // The child must reach the folder, own what is in it, and still be refused.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        if (GetParam().withProgress) {
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        }
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    const int32_t expectedLevel = GetParam().withProgress ? 5 : 0;
    const std::string failure = runUnprivileged([&]() -> std::string {
        LogCapture log;
        PrefsStore store(openSqlitePrefs(path));
        if (store.getInt("Level") != expectedLevel) return "Level reads " + std::to_string(store.getInt("Level"));
        for (int frame = 0; frame < 4; ++frame) {
            store.setInt("Money", 9 + frame);
            if (store.flush()) return "a flush into a read-only folder succeeded";
        }
        if (store.getInt("Money") != 12) return "memory lost the value";
        if (log.errors.size() != 1) return std::to_string(log.errors.size()) + " error lines";
        if (log.errors[0].find(path) == std::string::npos) return "error line does not name the file: " + log.errors[0];
        return {};
    });
    EXPECT_EQ(failure, "");

    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(filesStartingWith(folder, "prefs.sqlite.damaged").empty());
    EXPECT_EQ(fs::exists(path), GetParam().withProgress);
    if (GetParam().withProgress) {
        LogCapture log;
        PrefsStore store(openSqlitePrefs(path));
        EXPECT_EQ(store.getInt("Level"), 5);
        EXPECT_FALSE(store.hasKey("Money"));
        EXPECT_TRUE(log.errors.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyFolder,
                         ::testing::Values(ReadOnlyCase{"WithProgress", true}, ReadOnlyCase{"Empty", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reading verbs of the command line on a store that the game itself could read, or that
// nobody may open: the values, or an error with the reason and exit 2; never an empty answer.
struct ReadingVerbCase {
    const char* name;
    fs::perms folderMode;
    fs::perms fileMode;
    int code;              // of both `dump` and `get Money`
    const char* dumped;    // what `dump` prints on success
    const char* said;      // what the error line holds otherwise
};
void PrintTo(const ReadingVerbCase& c, std::ostream* os) { *os << c.name; }

class ReadingVerbs : public ::testing::TestWithParam<ReadingVerbCase> {
protected:
    TempDir dir;
};

TEST_P(ReadingVerbs, ReadWhatTheGameReadsOrSayWhyNot) {
    const fs::path folder = dir.path() / "store";
    const std::string path = (folder / "prefs.sqlite").string();
    fs::create_directory(folder);
    {
        LogCapture quiet;
        PrefsStore store(openSqlitePrefs(path));
        store.setInt("Money", 5);
        store.setInt("Level", 3);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = prefs_test::readBytes(path);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    fs::permissions(path, GetParam().fileMode);
    fs::permissions(folder, GetParam().folderMode);

    const ReadingVerbCase c = GetParam();
    const std::string failure = runUnprivileged([&]() -> std::string {
        for (const std::string verb : {"dump", "get Money"}) {
            const auto r = testsupport::runPlatformer("prefs " + verb + " --prefs " + path, 30);
            if (r.code != c.code) return verb + " exited " + std::to_string(r.code) + ": " + r.out;
            if (c.code == 0) {
                const std::string expected = verb == "dump" ? c.dumped : "5\n";
                if (r.out != expected) return verb + " printed: " + r.out;
            } else if (r.out.find(c.said) == std::string::npos || r.out.find(path) == std::string::npos) {
                return verb + " said: " + r.out;
            }
        }
        return {};
    });
    EXPECT_EQ(failure, "");

    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(prefs_test::readBytes(path), before);
    EXPECT_EQ(prefs_test::filesStartingWith(folder, "prefs.sqlite").size(), 1u);
}

constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms kOwnFile = fs::perms::owner_read | fs::perms::owner_write;
INSTANTIATE_TEST_SUITE_P(
    Stores, ReadingVerbs,
    ::testing::Values(
        ReadingVerbCase{"InAReadOnlyFolder", kReadOnlyFolder, kOwnFile, 0, "Level\tint\t3\nMoney\tint\t5\n", ""},
        ReadingVerbCase{"FileOfModeZero", fs::perms::owner_all, fs::perms::none, 2, "", "cannot open"},
        ReadingVerbCase{"FolderOfModeZero", fs::perms::none, kOwnFile, 2, "", "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
