#include "platform/device/UrlOpener.hpp"
#include "support/RunProgram.hpp"

#include "platform/device/DeviceTestSupport.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;
using devicetest::LogCapture;
using devicetest::ScopedEnv;
using devicetest::TempDir;

// Writes an executable shell script standing in for the system's launcher.
void writeScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

// A launcher that writes its argument count, then each argument on a line of its own.
class UrlOpener : public testing::Test {
protected:
    void SetUp() override {
        writeScript(recorder, "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" + record.string() + "'\n");
        setUrlLauncher(recorder.string());
    }
    void TearDown() override {
        waitForUrlLaunchers();
        setUrlLauncher("");
    }

    TempDir temp;
    LogCapture log;
    fs::path recorder = temp.path() / "record-launch";
    fs::path record = temp.path() / "argv";
};

class AcceptedUrl : public UrlOpener, public testing::WithParamInterface<std::string> {};

TEST_P(AcceptedUrl, ReachesTheLauncherAsExactlyOneArgument) {
    const std::string& url = GetParam();
    EXPECT_TRUE(isOpenableUrl(url));
    ASSERT_TRUE(openUrl(url));
    waitForUrlLaunchers();
    EXPECT_EQ(testsupport::readFileText(record), "1\n" + url + "\n");
    EXPECT_TRUE(log.errors.empty());
}

// Shell syntax must arrive as plain text: a shell between us and the launcher would split,
// expand or run these.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedUrl,
                         testing::Values("https://example.com", "http://example.com/", "HTTPS://Example.com/Path",
                                         "https://play.example.com/store/apps/details?id=com.example.game&hl=en",
                                         "https://example.com/a;touch${IFS}pwned", "https://example.com/$(id)/`id`",
                                         "https://example.com/a%20b%0Ac", "https://example.com/'quoted'\"double\"",
                                         "https://example.com/a|b&c>d<e", "https://example.com/*?[a]",
                                         "https://user:pass@example.com:8443/x#frag", "http://[::1]:8080/",
                                         "http://127.0.0.1", "https://example.com:/empty-port", "https://example.com#",
                                         "https://example.com?q"));

class RefusedUrl : public UrlOpener, public testing::WithParamInterface<std::string> {};

TEST_P(RefusedUrl, IsRefusedWithAnErrorAndNothingStarts) {
    const std::string& url = GetParam();
    EXPECT_FALSE(isOpenableUrl(url));
    EXPECT_FALSE(openUrl(url));
    waitForUrlLaunchers();
    EXPECT_FALSE(fs::exists(record)) << "the launcher ran for a refused address";
    ASSERT_EQ(log.errors.size(), 1u);
    // The log line stays one printable line whatever the address holds.
    for (const char c : log.errors[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << log.errors[0];
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedUrl,
                         testing::Values("", "file:///etc/passwd", "javascript:alert(1)", "-option",
                                         "--help https://example.com", "mailto:someone@example.com",
                                         "ftp://example.com/", "example.com", "//example.com", "http:/example.com",
                                         "http://", "https:///path", "https://?q", "https://#f", "https://user@/",
                                         "https://:8080/", "https://example.com:80a/", "http://[::1", "http://[]/",
                                         "http://[::1]x/", "https://example.com/a b",
                                         "https://example.com/\nhttps://other.example.com", "https://example.com/\r",
                                         "https://example.com/\t", std::string("https://example.com/\0x", 22),
                                         "https://example.com/\x7f", "https://example.com/\xc3\xa9",
                                         " https://example.com", "https://example.com "));

// A handler (the browser's new tab) takes the checked addresses instead of the launcher, and
// only those: the same refusals stand in front of it.
std::vector<std::string> gHandled;
bool recordHandled(std::string_view url) {
    gHandled.emplace_back(url);
    return true;
}

TEST_F(UrlOpener, AHandlerTakesTheCheckedAddressesInsteadOfTheLauncher) {
    gHandled.clear();
    setUrlHandler(recordHandled);
    const bool accepted = openUrl("https://example.com/a;b");
    const bool refused = openUrl("javascript:alert(1)");
    setUrlHandler(nullptr);
    waitForUrlLaunchers();
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(refused);
    EXPECT_EQ(gHandled, std::vector<std::string>{"https://example.com/a;b"});
    EXPECT_FALSE(fs::exists(record)) << "the launcher ran although a handler was set";
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(UrlOpener, LooksTheLauncherUpOnThePath) {
    const fs::path bin = temp.path() / "bin";
    fs::create_directory(bin);
    writeScript(bin / "fake-open", "echo \"$0 $1\" > '" + record.string() + "'\n");
    ScopedEnv restore({"PATH"});
    ScopedEnv::set("PATH", bin.string() + ":/usr/bin:/bin");
    setUrlLauncher("fake-open");
    ASSERT_TRUE(openUrl("https://example.com/"));
    waitForUrlLaunchers();
    // The shell sees the path the lookup found.
    EXPECT_EQ(testsupport::readFileText(record), (bin / "fake-open").string() + " https://example.com/\n");
}

TEST_F(UrlOpener, DoesNotWaitForTheLauncher) {
    // The launcher holds until the test opens the gate (or gives up after a while).
    const fs::path gate = temp.path() / "gate";
    const fs::path done = temp.path() / "done";
    writeScript(recorder,
                "i=0\n"
                "while [ ! -e '" +
                    gate.string() +
                    "' ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n"
                    "if [ -e '" +
                    gate.string() + "' ]; then echo gate; else echo gave-up; fi > '" + done.string() + "'\n");
    ASSERT_TRUE(openUrl("https://example.com/"));
    EXPECT_FALSE(fs::exists(done)) << "openUrl returned only after the launcher had finished";
    std::ofstream(gate) << "open";
    waitForUrlLaunchers();
    EXPECT_EQ(testsupport::readFileText(done), "gate\n");
}

// Our children that have exited but were never collected, by command name.
int zombieChildren(const std::string& command) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = testsupport::readFileText(entry.path() / "stat");
        // "pid (comm) state ppid ..."; comm may hold spaces, so split at the last ')'.
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state == 'Z' && stat.substr(open + 1, close - open - 1) == command) ++count;
    }
    return count;
}

TEST_F(UrlOpener, CollectsEveryLauncher) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(openUrl("https://example.com/" + std::to_string(i)));
    waitForUrlLaunchers();
    EXPECT_EQ(zombieChildren(recorder.filename().string()), 0);
}

TEST_F(UrlOpener, ReportsALauncherThatCannotStart) {
    const fs::path notRunnable = temp.path() / "not-runnable";
    std::ofstream(notRunnable) << "plain text";
    for (const std::string& program :
         {(temp.path() / "missing").string(), notRunnable.string(), std::string("platformer-no-such-launcher")}) {
        setUrlLauncher(program);
        log.errors.clear();
        EXPECT_FALSE(openUrl("https://example.com/")) << program;
        ASSERT_EQ(log.errors.size(), 1u) << program;
        EXPECT_NE(log.errors[0].find(program), std::string::npos) << log.errors[0];
    }
    waitForUrlLaunchers();  // must not hang on a count left over from the failures
}

TEST(UrlLauncher, DefaultsToTheSystemOpener) {
    EXPECT_EQ(urlLauncher(), "xdg-open");
    setUrlLauncher("/some/where");
    EXPECT_EQ(urlLauncher(), "/some/where");
    setUrlLauncher("");
    EXPECT_EQ(urlLauncher(), "xdg-open");
}

}  // namespace
}  // namespace platform
