// The clock never trusts the time it is handed: bad frame times simulate nothing, and no time
// scale, step length or stall makes one frame take more than a bounded number of physics steps.
#include "platform/time/Time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Time;

namespace {
int stepsOfOneFrame(Time& t, double dt) {
    t.beginFrame(dt);
    t.settleScale();  // as the frame does once its start steps have run
    int steps = 0;
    while (t.takePhysicsStep()) {
        ++steps;
        if (steps > 10 * Time::kMaxPhysicsStepsPerFrame) break;  // a runaway loop fails below, not forever
    }
    return steps;
}
}  // namespace

TEST(Time, FrameTimesThatAreNotFiniteOrNotPositiveSimulateNothing) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (double dt : {nan, -nan, inf, -inf, -1.0, 0.0}) {
        SCOPED_TRACE(dt);
        Time t;
        EXPECT_EQ(stepsOfOneFrame(t, dt), 0);
        EXPECT_EQ(t.unscaledDeltaTime(), 0.f);
        EXPECT_EQ(t.time(), 0.0);
        EXPECT_EQ(stepsOfOneFrame(t, 0.02), 1);  // and the clock still runs afterwards
    }
}

TEST(Time, NoTimeScaleOrStepLengthMakesAFrameTakeUnboundedSteps) {
    struct Case {
        const char* what;
        float timeScale;
        double fixedDelta;
        int expected;
    };
    const Case cases[] = {
        {"ordinary", 1.f, 0.02, 16},  // 1/3 s cap on the frame
        {"huge time scale", 1e30f, 0.02, Time::kMaxPhysicsStepsPerFrame},
        {"infinite time scale", std::numeric_limits<float>::infinity(), 0.02, Time::kMaxPhysicsStepsPerFrame},
        {"NaN time scale stops time", std::numeric_limits<float>::quiet_NaN(), 0.02, 0},
        {"tiny steps", 1.f, 1e-9, Time::kMaxPhysicsStepsPerFrame},
        {"NaN step length falls back to the default", 1.f, std::nan(""), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time t;
        t.setTimeScale(c.timeScale);
        t.setFixedDeltaTime(c.fixedDelta);
        EXPECT_EQ(stepsOfOneFrame(t, 1.0 / 3.0), c.expected);
        EXPECT_TRUE(std::isfinite(t.time()));
        // Time that did not fit is dropped, so a stall is not paid back in later frames.
        t.setTimeScale(1.f);
        t.setFixedDeltaTime(0.02);
        EXPECT_EQ(stepsOfOneFrame(t, 0.02), 1);
    }
}

TEST(Time, EveryFrameRateTakesExactlyTheStepsItsTimeHoldsOverALongRun) {
    // After k frames of 1/fps seconds, floor(k * 50 / fps) steps of 0.02 s: never one
    // dropped or taken early, however long the run.
    for (const int fps : {30, 50, 60, 144}) {
        SCOPED_TRACE(fps);
        Time t;
        int64_t steps = 0, wrongFrames = 0;
        for (int64_t k = 1; k <= 200'000; ++k) {
            steps += stepsOfOneFrame(t, 1.0 / fps);
            if (steps != k * 50 / fps) ++wrongFrames;
        }
        EXPECT_EQ(wrongFrames, 0);
        EXPECT_EQ(t.timeTicks(), 200'000 * (Time::kTicksPerSecond / fps));
    }
}

TEST(Time, TheStepFractionIsTheTimeLeftOverAfterTheFramesSteps) {
    Time t;
    const struct {
        double dt;
        double fraction;  // of a 0.02 s step, after the frame
    } frames[] = {{0.01, 0.5}, {0.015, 0.25}, {0.02, 0.25}, {0.005, 0.5}, {0.01, 0.0}};
    for (const auto& f : frames) {
        stepsOfOneFrame(t, f.dt);
        EXPECT_DOUBLE_EQ(t.physicsStepFraction(), f.fraction) << "after a frame of " << f.dt;
    }
    t.sceneLoaded();
    EXPECT_EQ(t.physicsStepFraction(), 0.0) << "a new scene owes nothing to the old one's physics";
}

TEST(Time, WaitLengthsWrittenAsFloatsEndOnTheFrameTheDesignerMeant) {
    const struct {
        float seconds;
        int fps;
        int64_t frames;  // frames of 1/fps that a wait of `seconds` lasts
    } cases[] = {{0.7f, 30, 21}, {0.7f, 60, 42}, {0.7f, 144, 101}, {0.1f, 30, 3},   {0.1f, 60, 6},
                 {0.1f, 144, 15}, {1.0f, 144, 144}, {0.125f, 144, 18}, {5.0f, 60, 300}, {0.f, 60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s at " << c.fps << " fps");
        const int64_t wait = Time::waitTicks(c.seconds);
        const int64_t frame = Time::kTicksPerSecond / c.fps;
        EXPECT_EQ((wait + frame - 1) / frame, c.frames);
    }
}
