// Box2D's self-timing goes through our clock: off by default (no clock reads,
// profile figures 0), on when asked.
#include "platform/physics/Box2DClock.hpp"
#include "platform/physics/Box2DMemory.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {
void stepFallingBox(b2World& world, int steps) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    b2PolygonShape s;
    s.SetAsBox(0.5f, 0.5f);
    world.CreateBody(&d)->CreateFixture(&s, 1.f);
    for (int i = 0; i < steps; ++i) world.Step(0.02f, 8, 3);
}
}  // namespace

TEST(Box2DClock, TheLibrarysProfileClockIsOursAndOffByDefault) {
    using namespace platform::box2dclock;
    ASSERT_FALSE(profiling());
    b2World quiet(b2Vec2(0, -9.81f));
    const long long before = reads();
    stepFallingBox(quiet, 10);
    EXPECT_EQ(reads(), before);
    EXPECT_EQ(quiet.GetProfile().step, 0.f);

    setProfiling(true);
    b2World timed(b2Vec2(0, -9.81f));
    stepFallingBox(timed, 10);
    setProfiling(false);
    EXPECT_GT(reads(), before + 10);  // the library really calls the clock we define
}

TEST(Box2DMemory, AStepWhoseScratchSpaceOverflowsReusesItsBlock) {
    using namespace platform::box2dmemory;
    // Enough awake bodies that Box2D's 100 KB step scratch space overflows.
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef gd;
    b2PolygonShape ground;
    ground.SetAsBox(2000, 0.5f, b2Vec2(0, -0.5f), 0);
    world.CreateBody(&gd)->CreateFixture(&ground, 0);
    for (int i = 0; i < 3000; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.allowSleep = false;
        d.position.Set(static_cast<float>(i) * 1.2f - 1800.f, 0.5f);
        b2PolygonShape s;
        s.SetAsBox(0.5f, 0.5f);
        world.CreateBody(&d)->CreateFixture(&s, 1.f);
    }
    for (int i = 0; i < 60; ++i) world.Step(0.02f, 8, 3);  // every body resting, every contact made
    const long long warm = systemAllocations();
    for (int i = 0; i < 50; ++i) world.Step(0.02f, 8, 3);
    EXPECT_EQ(systemAllocations(), warm);
    EXPECT_GE(cachedBlocks(), 1u);
}
