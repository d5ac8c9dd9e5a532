// Drawing between physics steps: the simulation moves the character 50 times a
// second, frames come at 60 or 144; what the presenters draw advances on every
// frame while the simulated place stands still on the frames without a step.
#include "level/LevelFixture.hpp"

#include "platform/render/WorldView.hpp"
#include "platform/runtime/Runtime.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

TEST(SmoothMotion, TheDrawnCharacterAdvancesOnEveryFrameWhileWalkingAt60And144Fps) {
    const struct {
        double fps;
        int stillFrames;  // of two seconds of frames, those without a physics step (100 steps in all)
    } cases[] = {{60, 20}, {144, 188}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps");
        const double dt = 1.0 / c.fps;
        TestWorld world;
        addHeroes(world);
        setBuild(world, 2);
        ASSERT_TRUE(world.loadBuildScene(1));
        passFreeze(world, dt);
        game::Joystick_Inputs::Instance(world.runtime())->JoystickVec = {1, 0};
        world.step(3, dt);  // walking
        const Transform& hero = player(world)->transform();
        float lastSimulated = hero.position().x;
        float lastDrawn = DrawnPlace::of(world.runtime().time()).at(hero).x;
        int stillSimulated = 0, stillDrawn = 0;
        const int frames = static_cast<int>(2 * c.fps);  // two seconds of walking
        for (int i = 0; i < frames; ++i) {
            world.step(1, dt);
            const float simulated = hero.position().x;
            const float drawn = DrawnPlace::of(world.runtime().time()).at(hero).x;
            if (simulated <= lastSimulated) ++stillSimulated;
            if (drawn <= lastDrawn) ++stillDrawn;
            EXPECT_NEAR(drawn, simulated, 4.f * 0.02f + 1e-4f);  // never more than one step behind
            lastSimulated = simulated;
            lastDrawn = drawn;
        }
        EXPECT_EQ(stillSimulated, c.stillFrames);
        EXPECT_EQ(stillDrawn, 0);
    }
}

TEST(SmoothMotion, WhatTheLastStepDidNotMoveIsDrawnWhereItIs) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 2);
    ASSERT_TRUE(world.loadBuildScene(1));
    passFreeze(world);
    world.step(30);  // standing: the body settles and stops moving
    const Transform& hero = player(world)->transform();
    const DrawnPlace place = DrawnPlace::of(world.runtime().time());
    EXPECT_EQ(place.at(hero).x, hero.position().x);
    EXPECT_EQ(place.at(hero).y, hero.position().y);
    const Transform& floor = world.find("Floor")->transform();
    EXPECT_EQ(place.at(floor).y, floor.position().y);
}
