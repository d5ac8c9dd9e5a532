// Kills a process in the middle of its flushes, again and again: after every kill the file must
// open cleanly and hold the last flush the process reported, or the one it was committing.
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include "platform/prefs/PrefsTestSupport.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#ifndef HELPER_prefs_crash_child
#error "the build must define HELPER_prefs_crash_child"
#endif

extern char** environ;

namespace platform {
namespace {

using prefs_test::filesStartingWith;
using prefs_test::LogCapture;
using prefs_test::TempDir;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 200;
constexpr int kMaxDelayMicros = 20000;

// The child's stdout, read line by line.
class ChildLines {
public:
    explicit ChildLines(int fd) : fd_(fd) {}

    // Reads until `deadline`; stops early at end of output or, if given, at line `until`.
    // False when the line never came.
    bool readUntil(Clock::time_point deadline, const char* until = nullptr) {
        for (;;) {
            if (until && seen(until)) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0 || ended_) return until == nullptr;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) {
                ended_ = true;
                continue;
            }
            pending_.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                lines.push_back(pending_.substr(0, end));
                pending_.erase(0, end + 1);
            }
        }
    }
    void readToEnd() {
        while (!ended_) readUntil(Clock::now() + std::chrono::seconds(5));
    }

    std::vector<std::string> lines;

private:
    bool seen(const char* line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    int fd_;
    std::string pending_;
    bool ended_ = false;
};

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawnChild(const std::string& prefsPath) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);  // dup2 clears close-on-exec
    std::string program = HELPER_prefs_crash_child;
    std::string arg = prefsPath;
    char* argv[] = {program.data(), arg.data(), nullptr};
    Child child;
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    child.out = fds[0];
    return child;
}

TEST(PrefsCrash, EveryKillLeavesAReadableFileWithTheLastFlush) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, kMaxDelayMicros);

    int32_t known = 0;  // what the file held after the previous kill
    int caughtCommitting = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Child child = spawnChild(path);
        ASSERT_GT(child.pid, 0) << "cannot start " << HELPER_prefs_crash_child;
        ChildLines out(child.out);
        // Most kills land among the flushes; every fourth may also land while the store opens.
        if (round % 4 != 0) {
            ASSERT_TRUE(out.readUntil(Clock::now() + std::chrono::seconds(20), "open")) << "the child never opened";
        }
        out.readUntil(Clock::now() + std::chrono::microseconds(delayMicros(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        out.readToEnd();
        ::close(child.out);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself; last line: " << (out.lines.empty() ? "" : out.lines.back());

        int32_t reported = known;
        for (const std::string& line : out.lines) {
            if (line == "open") continue;
            const int32_t n = std::stoi(line);
            ASSERT_EQ(n, reported + 1) << "the child skipped or repeated a value";
            reported = n;
        }

        LogCapture log;
        PrefsStore store(openSqlitePrefs(path));
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        const int32_t a = store.getInt("A");
        ASSERT_TRUE(a == reported || a == reported + 1) << "A=" << a << ", last reported " << reported;
        if (a == 0) {
            EXPECT_FALSE(store.hasKey("B") || store.hasKey("C"));
        } else {
            // All three keys come from the same flush, or the transaction was not one.
            ASSERT_EQ(store.getFloat("B"), static_cast<float>(a));
            ASSERT_EQ(store.getString("C"), std::to_string(a));
        }
        if (a == reported + 1) ++caughtCommitting;
        known = a;
    }
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.damaged").empty());
    // The kills must have landed among flushes, not only before the first one.
    EXPECT_GT(known, kKills);
    std::printf("[          ] %d kills, %d flushes survived, %d kills between a commit and its report\n", kKills, known,
                caughtCommitting);
}

}  // namespace
}  // namespace platform
