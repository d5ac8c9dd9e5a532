// The rising block: dormant until the player enters, then it flies to its target
// under its own steering and freezes there as a static body. The stop looks at
// height only, and signed, so a target below it is reached in one snap.
#include "hazards/InteractableWorld.hpp"
#include "hazards/UppingBlock.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace interactabletest;
using game::UppingBlock;
using platform::BodyType;
using platform::Vec3;

namespace {

class UppingBlockTest : public ::testing::Test {
protected:
    InteractableWorld world;

    // Under gravity, as placed in a level: a static block with its trigger area, and the target.
    void build(std::vector<float> blockAt, std::vector<float> targetAt, float speed = 3.f) {
        world.build({object("Target", std::move(targetAt)),
                     object("Block", std::move(blockAt),
                            {body("Static"), box(1.f, 1.f, true),
                             component("UppingBlock", {{"target", "Target"}, {"speed", speed}})}),
                     playerBody({20, 20})},
                    -9.81f);
    }
    UppingBlock& block() { return *world.component<UppingBlock>("Block"); }
    BodyType bodyType() { return world.bodyOf("Block").bodyType(); }
    // The player steps in; returns once the block has heard of it, which makes it
    // dynamic (the player stays).
    void enter() {
        const Vec3 at = world.positionOf("Block");
        world.teleport("Player", {at.x, at.y});
        for (int i = 0; i < 5 && bodyType() != BodyType::Dynamic; ++i) world.steps(1);
        ASSERT_EQ(bodyType(), BodyType::Dynamic);
        ASSERT_TRUE(block().functional);
    }
    void leave() {
        world.teleport("Player", {20, 20});
        world.steps(2);
    }
};

TEST_F(UppingBlockTest, DoesNothingUntilThePlayerEnters) {
    build({0, 0}, {0, 4});
    world.steps(100);
    EXPECT_FALSE(block().functional);
    EXPECT_EQ(bodyType(), BodyType::Static);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{0, 0, 0}));
}

TEST_F(UppingBlockTest, RisesToATargetOffToTheSideAndFreezesExactlyOnIt) {
    build({0, 0}, {1, 4});
    enter();
    leave();

    // About 4.1 units at 3 per second, less what gravity takes off each step.
    float lastY = world.positionOf("Block").y;
    int steps = 0;
    while (bodyType() != BodyType::Static && steps < 200) {
        world.steps(1);
        ++steps;
        const float y = world.positionOf("Block").y;
        if (bodyType() != BodyType::Static) {
            EXPECT_GT(y, lastY) << "step " << steps;
        }
        lastY = y;
    }
    EXPECT_GT(steps, 50);
    EXPECT_LT(steps, 90);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{1, 4, 0}));

    world.steps(100);  // frozen for good
    EXPECT_EQ(bodyType(), BodyType::Static);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{1, 4, 0}));
}

TEST_F(UppingBlockTest, ATargetBelowIsReachedInOneSnapOnTheFirstStepAfterTheEntry) {
    build({0, 2}, {3, 0});
    enter();
    // The entry is heard after a step: the block is dynamic but has not moved yet.
    EXPECT_EQ(world.positionOf("Block"), (Vec3{0, 2, 0}));
    world.steps(1);
    EXPECT_EQ(bodyType(), BodyType::Static);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{3, 0, 0}));
}

TEST_F(UppingBlockTest, ABlockLevelWithItsTargetStopsAtOnceToo) {
    build({0, 0}, {2, 0.05f});  // 0.05 above: less than the 0.1 it needs
    enter();
    world.steps(1);
    EXPECT_EQ(bodyType(), BodyType::Static);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{2, 0.05f, 0}));
}

TEST_F(UppingBlockTest, ANewEntryAfterTheStopWakesItForOneStepOnly) {
    build({0, 0}, {0, 1});
    enter();
    leave();
    world.steps(60);
    ASSERT_EQ(bodyType(), BodyType::Static);
    ASSERT_EQ(world.positionOf("Block"), (Vec3{0, 1, 0}));

    enter();
    world.steps(1);
    EXPECT_EQ(bodyType(), BodyType::Static);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{0, 1, 0}));
}

}  // namespace
