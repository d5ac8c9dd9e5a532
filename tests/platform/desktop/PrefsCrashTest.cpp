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
#include <fstream>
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

// The same child, with its store deleted, replaced by another store, truncated or its header
// overwritten while it flushes; then it is stopped as a run ends. Every time, the store on disk at
// exit holds the last value in memory, or the child's last line says that it does not.
struct Disruption {
    const char* name;
    void (*apply)(const std::string& path, const std::string& other);
};

const Disruption kDisruptions[] = {
    {"deleted", [](const std::string& path, const std::string&) { ::unlink(path.c_str()); }},
    {"replaced",
     [](const std::string& path, const std::string& other) {
         const std::string copy = path + ".incoming";
         std::ofstream(copy, std::ios::binary) << prefs_test::readBytes(other);
         ::rename(copy.c_str(), path.c_str());
     }},
    {"truncated", [](const std::string& path, const std::string&) { (void)::truncate(path.c_str(), 0); }},
    {"header_overwritten",
     [](const std::string& path, const std::string&) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
         if (fd < 0) return;
         (void)::pwrite(fd, "not a store, no", 16, 0);
         ::close(fd);
     }},
};

constexpr int kRoundsPerDisruption = 25;

TEST(PrefsCrash, AStoreLostWhileFlushingHoldsTheLastValueAtExit) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, kMaxDelayMicros);

    const std::string other = dir.file("other.sqlite");
    {
        LogCapture quiet;
        PrefsStore store(openSqlitePrefs(other));
        store.setInt("A", -5);
        store.setInt("FromElsewhere", 1);
        ASSERT_TRUE(store.flush());
    }
    int rounds = 0, flushesAfter = 0;
    for (const Disruption& d : kDisruptions) {
        for (int round = 0; round < kRoundsPerDisruption; ++round, ++rounds) {
            SCOPED_TRACE(std::string(d.name) + ", round " + std::to_string(round));
            const std::string path = dir.file(std::string(d.name) + std::to_string(round) + ".sqlite");
            const Child child = spawnChild(path);
            ASSERT_GT(child.pid, 0) << "cannot start " << HELPER_prefs_crash_child;
            ChildLines out(child.out);
            ASSERT_TRUE(out.readUntil(Clock::now() + std::chrono::seconds(20), "open")) << "the child never opened";
            out.readUntil(Clock::now() + std::chrono::microseconds(delayMicros(random)));
            d.apply(path, other);
            const std::size_t linesBefore = out.lines.size();
            out.readUntil(Clock::now() + std::chrono::microseconds(delayMicros(random)));
            ::kill(child.pid, SIGTERM);
            int status = 0;
            ::waitpid(child.pid, &status, 0);
            out.readToEnd();
            ::close(child.out);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the child did not end on its own; last line: " << (out.lines.empty() ? "" : out.lines.back());
            flushesAfter += static_cast<int>(out.lines.size() - linesBefore) - 1;

            ASSERT_FALSE(out.lines.empty());
            const std::string last = out.lines.back();
            int32_t inMemory = 0;
            char verdict[16] = {};
            ASSERT_EQ(std::sscanf(last.c_str(), "end %d %15s", &inMemory, verdict), 2) << last;
            // A sound disk: nothing excuses an unsaved store here.
            ASSERT_STREQ(verdict, "saved");

            LogCapture log;
            PrefsStore store(openSqlitePrefs(path));
            ASSERT_TRUE(log.errors.empty()) << log.errors.front();
            ASSERT_EQ(store.getInt("A"), inMemory);
            ASSERT_EQ(store.getFloat("B"), static_cast<float>(inMemory));
            ASSERT_EQ(store.getString("C"), std::to_string(inMemory));
        }
    }
    std::printf("[          ] %d stores lost while flushing (%d each deleted, replaced, truncated, header "
                "overwritten), %d flushes after the loss; every one held the last value at exit\n",
                rounds, kRoundsPerDisruption, flushesAfter);
}

}  // namespace
}  // namespace platform
