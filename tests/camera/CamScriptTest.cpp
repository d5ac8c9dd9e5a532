// The smoothed follower: its critically damped step and the component's physics-step follow.
#include "support/TestWorld.hpp"

#include "camera/CamScript.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using game::CamScript;
using testsupport::TestWorld;

namespace {
constexpr float kStep = 0.02f;
}

// The decay rate is w = 2 / T, which has no value at T = 0, so the step needs a smallest time.
// Exact equality of both the result and the velocity pins that floor at 0.0001.
TEST(CamScriptSmooth, ASmoothingTimeOfZeroBehavesAsOneTenThousandthOfASecond) {
    struct Case {
        float from, to;
    };
    for (Case c : {Case{0, 10}, Case{10, 0}, Case{-3, 250}, Case{4, 3.5f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        float vZero = 0, vTiny = 0;
        const float r = CamScript::smooth(c.from, c.to, vZero, 0, kStep);
        EXPECT_EQ(r, CamScript::smooth(c.from, c.to, vTiny, 0.0001f, kStep));
        EXPECT_EQ(vZero, vTiny);
        const float gap = std::fabs(c.to - c.from);
        // With T = 0.0001 and a step of 0.02, w t is 400. An exact exponential would leave a gap
        // too small for a float, so a visible remainder below 1e-4 of the start fits only an
        // approximated decay.
        EXPECT_GT(std::fabs(r - c.to), 0) << "not quite there";
        EXPECT_LT(std::fabs(r - c.to), 1e-4f * gap) << "a tiny fraction of the former gap";
        // Comparing the two truth values covers rising and falling cases with one check: the
        // result must lie on the side it started from.
        EXPECT_EQ(r < c.to, c.from < c.to) << "still on the near side";
    }
}

TEST(CamScriptSmooth, AStepThatWouldPassTheGoalStopsOnItAndDropsTheVelocity) {
    struct Case {
        const char* name;
        float from, to, velocity, smoothTime;
    };
    // At 200 units a second one step of 0.02 would carry the value 4 units, well past a goal 1
    // unit away. The last case has no gap at all and must not start moving.
    const Case cases[] = {
        {"from below, carried upward fast", 0, 1, 200, 0.5f},
        {"from above, carried downward fast", 1, 0, -200, 0.5f},
        {"already on the goal", 3, 3, 0, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float v = c.velocity;
        EXPECT_EQ(CamScript::smooth(c.from, c.to, v, c.smoothTime, kStep), c.to);
        // A velocity left over here would push the value past the goal on the next step.
        EXPECT_EQ(v, 0);
    }
}

TEST(CamScriptSmooth, SettlesLikeACriticallyDampedSpringAndCarriesItsVelocity) {
    // Closed form from rest: gap left = (1 + w t) e^(-w t), w = 2 / T.
    const float T = 0.3f, gap = 10;
    float c = 0, v = 0;
    float lastV = 0;
    // Fifty steps cover one second. At step 1, w t is 0.133 and about 9.92 of the gap is left; at
    // step 50 it is 6.67 and about 0.1 is left. That is less than the tolerance of 0.2, so late
    // steps rely on the strict bounds above.
    for (int i = 1; i <= 50; ++i) {
        const float before = c;
        // Both c and v feed the next call; resetting v between calls would restart the spring from
        // rest each time.
        c = CamScript::smooth(c, gap, v, T, kStep);
        EXPECT_GT(c, before) << "step " << i;
        EXPECT_LT(c, gap) << "step " << i;
        if (i == 1) {
            EXPECT_GT(v, 0) << "the velocity is kept for the next step";
        }
        lastV = v;
        const float wt = 2.f / T * kStep * static_cast<float>(i);
        EXPECT_NEAR(gap - c, gap * (1 + wt) * std::exp(-wt), 0.02f * gap) << "step " << i;
    }
    EXPECT_GT(lastV, 0);
}

namespace {
// The fields text is pasted in as a complete JSON object, braces included.
std::string followerScene(const std::string& fields) {
    return R"({"name": "s", "objects": [
        {"name": "Target", "position": [3, 4]},
        {"name": "Follower", "position": [0, 0, -10],
         "components": [{"type": "CamScript", "fields": )" +
           fields + R"(}]}]})";
}
}  // namespace

TEST(CamScript, FollowsTheTargetOnBothAxesAimingYDiffAboveItAndKeepsItsDepth) {
    TestWorld world;
    ASSERT_TRUE(world.load(followerScene(R"({"target": "Target", "yDiff": 1.5, "smoothX": 0, "smoothY": 0.25})")))
        << testing::PrintToString(world.loadErrors());
    world.step(1, kStep);  // one physics step
    const Vec3 p = world.find("Follower")->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-3) << "a smoothing time of 0 all but lands";
    EXPECT_GT(p.y, 0);
    // The aim is the target's height 4 plus yDiff 1.5, so 5.5; one step with a smoothing time of
    // 0.25 has to stop short of it.
    EXPECT_LT(p.y, 5.5f);
    EXPECT_EQ(p.z, -10);
    world.step(100, kStep);
    // A hundred more steps are 2 seconds, eight smoothing times, enough to settle within the
    // tolerance.
    EXPECT_NEAR(world.find("Follower")->transform().position().y, 5.5f, 1e-3);
}

TEST(CamScript, RisingTowardTheAimNeverEndsAStepAboveIt) {
    for (float smoothY : {0.f, 0.05f, 0.2f, 1.f}) {
        SCOPED_TRACE(smoothY);
        TestWorld world;
        ASSERT_TRUE(world.load(followerScene(R"({"target": "Target", "yDiff": 2, "smoothX": 0.1, "smoothY": )" +
                                             std::to_string(smoothY) + "}")));
        auto* f = world.find("Follower");
        for (int i = 0; i < 300; ++i) {
            world.step(1, kStep);
            // Checked after each step because an overshoot that swings back would not show in the
            // final position. The aim is 4 + 2 = 6.
            ASSERT_LE(f->transform().position().y, 6.f) << "step " << i;
        }
        // Even the slowest case, T = 1, has w t = 12 after 6 seconds, which leaves roughly 0.0005
        // of the 6 unit gap.
        EXPECT_NEAR(f->transform().position().y, 6.f, 1e-3);
    }
}

TEST(CamScript, MovesOnlyInPhysicsSteps) {
    TestWorld world;
    ASSERT_TRUE(world.load(followerScene(R"({"target": "Target", "smoothX": 0.2, "smoothY": 0.2})")));
    // Frames still run at time scale 0 but no physics step does, so neither the position nor the
    // stored speed may change.
    world.time().setTimeScale(0);
    world.step(30);
    EXPECT_EQ(world.find("Follower")->transform().position(), (Vec3{0, 0, -10}));
    EXPECT_EQ(world.component<CamScript>("Follower")->speed, (Vec2{0, 0}));
}
