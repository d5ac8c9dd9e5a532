// The headless run's frame watchdog: a frame that does not end in time ends the
// process with code 3 and says which frame; frames that keep coming never do.
#include "platform/runtime/FrameWatchdog.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST(FrameWatchdogDeathTest, AFrameThatDoesNotEndStopsTheRunWithCodeThree) {
    EXPECT_EXIT(
        {
            platform::FrameWatchdog watchdog(0.1);
            watchdog.frameBegins(41);
            std::this_thread::sleep_for(2s);
        },
        ::testing::ExitedWithCode(3), "frame 41 did not end within 0.1 s");
}

TEST(FrameWatchdog, FramesThatKeepEndingAndAZeroLimitAreLeftAlone) {
    {
        platform::FrameWatchdog watchdog(0.1);
        for (int f = 0; f < 30; ++f) {
            watchdog.frameBegins(f);
            std::this_thread::sleep_for(10ms);
        }
    }
    platform::FrameWatchdog off(0);
    off.frameBegins(0);
    std::this_thread::sleep_for(50ms);
    SUCCEED() << "still running";
}
