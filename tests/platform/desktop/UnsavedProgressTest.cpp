// A run whose progress cannot reach the disk: the real game on a store in a small private
// file system that is all but full. Play goes on from memory; the run's last line says that the
// progress is lost, and it exits 1. The store itself keeps what it held.
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kUnsavedRunSeconds = 60;

std::string lastLineOf(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const auto at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

class UnsavedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // A private mount namespace keeps the small file system to this test.
        if (::geteuid() != 0 || testsupport::runProgram("unshare", "-m true").code != 0)
            GTEST_SKIP() << "needs root and mount namespaces (unshare -m)";
        dir = fs::temp_directory_path() / ("unsaved-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "small");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game for a few frames on a store in a 256 KB file system with `freeKb` left free
    // once the store holds Money 5; prints the game's output, then "exit N" and the store's dump.
    testsupport::ProgramResult playWith(int freeKb) const {
        const std::string game = PLATFORMER_BINARY;
        const std::string small = (dir / "small").string();
        const std::string store = small + "/prefs.sqlite";
        std::ofstream(dir / "run.sh")
            << "mount -t tmpfs -o size=256k tmpfs " << small << " || exit 99\n"
            << game << " prefs set Money int 5 --prefs " << store << " || exit 98\n"
            << "used=$(du -k " << store << " | cut -f1)\n"
            << "head -c $(( (256 - used - " << freeKb << ") * 1024 )) /dev/zero > " << small << "/fill 2>/dev/null\n"
            << game << " --headless --frames 5 --prefs " << store << "\n"
            << "echo \"exit $?\"\n"
            << "rm " << small << "/fill\n"
            << game << " prefs dump --prefs " << store << " | grep Money\n";
        return testsupport::runProgram("unshare", "-m sh " + (dir / "run.sh").string(), kUnsavedRunSeconds);
    }

    fs::path dir;
};

TEST_F(UnsavedProgress, AFullDiskIsTheRunsLastLineAndExitsOne) {
    const testsupport::ProgramResult full = playWith(36);
    ASSERT_EQ(full.code, 0) << full.out;
    const auto exitAt = full.out.find("exit ");
    ASSERT_NE(exitAt, std::string::npos) << full.out;
    const std::string game = full.out.substr(0, exitAt);
    EXPECT_NE(game.find("database or disk is full"), std::string::npos) << game;
    EXPECT_EQ(lastLineOf(game).rfind("prefs: this run's last changes could not be saved to ", 0), 0u) << game;
    EXPECT_NE(lastLineOf(game).find("they are lost"), std::string::npos) << game;
    EXPECT_EQ(full.out.substr(exitAt, 7), "exit 1\n") << full.out;
    // What the store held before the run is still there.
    EXPECT_NE(full.out.find("Money\tint\t5"), std::string::npos) << full.out;

    // With room to spare the same run saves and says nothing of the kind.
    const testsupport::ProgramResult roomy = playWith(200);
    ASSERT_EQ(roomy.code, 0) << roomy.out;
    EXPECT_NE(roomy.out.find("exit 0\n"), std::string::npos) << roomy.out;
    EXPECT_EQ(roomy.out.find("could not be saved"), std::string::npos) << roomy.out;
}

}  // namespace
