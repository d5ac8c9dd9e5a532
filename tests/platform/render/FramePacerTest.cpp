// Frame pacing without vertical sync: the frame period for a target rate and
// how the schedule moves on.
#include "platform/render/FramePacer.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono;

TEST(FramePacer, TargetRatesAndTheDefault) {
    EXPECT_DOUBLE_EQ(FramePacer::framePeriod(60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FramePacer::framePeriod(30), 1.0 / 30);
    EXPECT_DOUBLE_EQ(FramePacer::framePeriod(-1), 1.0 / 60) << "-1 leaves the rate to us: 60";
    EXPECT_DOUBLE_EQ(FramePacer::framePeriod(0), 1.0 / 60);
}

TEST(FramePacer, KeepsTheScheduleAndStartsAfreshWhenFarBehind) {
    using C = FramePacer::Clock;
    const C::time_point t0 = C::now();
    const double p = 0.02;
    const auto step = duration_cast<C::duration>(duration<double>(p));
    // On time: the next deadline is one period after the last, however long the frame took.
    EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + milliseconds(5), p), t0 + step);
    // A little late: still on the old grid, so the average rate holds.
    EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + milliseconds(25), p), t0 + step);
    // Far behind: no burst of catch-up frames, the grid restarts from now.
    const C::time_point late = t0 + milliseconds(500);
    EXPECT_EQ(FramePacer::nextDeadline(t0, late, p), late + step);
    // The first frame has no deadline yet.
    EXPECT_EQ(FramePacer::nextDeadline(C::time_point{}, t0, p), t0 + step);
}
