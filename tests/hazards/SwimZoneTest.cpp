// Deep water: inside it the character sinks slowly and each jump press is a
// stroke upwards, grounded or not; strokes carry it out at the top, where its
// own gravity comes back.
#include "InteractableWorld.hpp"

#include "platform/input/InputSource.hpp"
#include "player/Player.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using interactabletest::InteractableWorld;
using interactabletest::json;
namespace it = interactabletest;

namespace {

// Presses "Jump" for one polled frame, as a device would.
class StrokePress : public platform::InputSource {
public:
    bool armed = false;
    void poll(platform::Input& input, int64_t) override {
        input.setButton("Jump", armed);
        armed = false;
    }
};

class SwimZoneTest : public ::testing::Test {
protected:
    // A 4 x 6 pool over a floor (water from y = 0 to 6), the character at `at`
    // with its own gravity scale of 2.
    void build(bool water, std::vector<float> at) {
        json swimmer = it::character(std::move(at), 1);
        swimmer["components"][0]["fields"]["gravityScale"] = 2.f;
        json pool = it::object("Pool", {0, 3}, {it::box(4, 6, true)});
        pool["components"].push_back(it::component("SwimZone", {{"gravityScale", 0.3}, {"sinkSpeed", 1.5}, {"strokeSpeed", 4}}));
        pool["active"] = water;
        json floor = it::object("Floor", {0, -0.5f}, {it::box(20, 1, false)});
        floor["layer"] = "Ground";
        world.build({floor, pool, swimmer}, -9.81f);
        world.runtime().addInputSource(&press);
    }
    void TearDown() override { world.runtime().removeInputSource(&press); }
    platform::Rigidbody2D& body() { return world.bodyOf("Player"); }
    // Strokes every 0.4 s for `seconds`; the highest the character got.
    float strokeFor(double seconds) {
        float top = world.positionOf("Player").y;
        for (int frame = 0; frame < seconds / InteractableWorld::kStep; ++frame) {
            if (frame % 20 == 0) press.armed = true;
            world.steps(1);
            top = std::max(top, world.positionOf("Player").y);
        }
        return top;
    }

    InteractableWorld world;
    StrokePress press;
};

TEST_F(SwimZoneTest, InTheWaterTheCharacterSinksSlowlyAndAStrokeInOpenWaterSendsItUp) {
    build(true, {0, 4});
    world.steps(5);
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.3f);
    float slowest = 0;
    for (int i = 0; i < 50; ++i) {
        world.steps(1);
        slowest = std::min(slowest, body().velocity().y);
    }
    // Held at the limit before each step; the step's own pull is 0.3 x 2 x 9.81 x 0.02 on top.
    EXPECT_GE(slowest, -1.5f - 0.12f);
    EXPECT_LE(slowest, -1.4f);  // it does sink, down to the limit

    ASSERT_GT(world.positionOf("Player").y, 1.f);  // still in open water, nowhere near the floor
    press.armed = true;
    world.steps(1);
    EXPECT_NEAR(body().velocity().y, 4.f, 0.1f);
}

TEST_F(SwimZoneTest, StrokesCarryTheCharacterOutAtTheTopWhereItsOwnGravityComesBack) {
    build(true, {0, 0.5f});
    // Stroke until its feet (0.45 below its centre) clear the surface at 6.
    int frame = 0;
    while (world.positionOf("Player").y < 6.5f && frame < 400) {
        if (frame++ % 20 == 0) press.armed = true;
        world.steps(1);
    }
    ASSERT_LT(frame, 400) << "the strokes never reached the surface";
    EXPECT_FLOAT_EQ(body().gravityScale(), 2.f);
    // It falls back in: swimming again.
    world.steps(60);
    EXPECT_LT(world.positionOf("Player").y, 5.5f);
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.3f);
}

TEST_F(SwimZoneTest, WithoutTheWaterTheSamePressesAreOrdinaryJumps) {
    build(false, {0, 0.5f});
    EXPECT_LT(strokeFor(6), 4.f);  // a jump's height, never the pool's
    EXPECT_FLOAT_EQ(body().gravityScale(), 2.f);
}

}  // namespace
