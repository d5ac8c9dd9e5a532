// The rotating hazard: a clockwise quarter turn on every jump request of the
// player once the player has come near, whether or not a jump results.
#include "hazards/HazardWorld.hpp"
#include "hazards/RotatingEnemie.hpp"

#include <gtest/gtest.h>

using namespace hazardtest;
using game::RotatingEnemie;

namespace {

class Rotating : public ::testing::Test {
protected:
    // The hazard's trigger area is a 4 x 6 box around (0, 3); the player stands
    // on the ground far to the left of it, or inside it.
    void build(float playerX) {
        world.build({ground({0, -0.5f}, 40), player({playerX, 0.45f}),
                     object("Saw", {0, 3}, {box(4, 6, true), component("RotatingEnemie")})});
        world.physicsSteps(10);  // settle on the ground
    }
    float rotation() { return world.find("Saw")->transform().localRotation(); }
    RotatingEnemie& saw() { return *world.component<RotatingEnemie>("Saw"); }
    HazardWorld world;
};

TEST_F(Rotating, WhileDormantJumpRequestsTurnNothing) {
    build(-10);
    world.thePlayer().Jump();
    world.step(20);
    world.thePlayer().Jump();
    world.step();
    EXPECT_FALSE(saw().isFunctional);
    EXPECT_EQ(rotation(), 0.f);
    EXPECT_EQ(world.hookCount("Saw/onRotateFeel"), 0);
}

TEST_F(Rotating, FourRequestsAfterActivationBringItBackIncludingRequestsInTheAir) {
    build(-10);
    world.teleport("Player", {0, 1.5f});  // into the area, in the air
    world.physicsSteps(2);
    ASSERT_TRUE(saw().isFunctional);
    world.teleport("Player", {-10, 0.45f});  // back on the ground
    world.physicsSteps(10);
    ASSERT_TRUE(world.thePlayer().canJump);

    const float expected[] = {270.f, 180.f, 90.f, 0.f};
    for (int i = 0; i < 4; ++i) {
        world.thePlayer().Jump();  // the first one jumps; the others are made in the air
        EXPECT_EQ(rotation(), expected[i]) << "after request " << i + 1;
        world.step(15);
    }
    EXPECT_EQ(world.hookCount("Player/onJumpFeel"), 1);
    EXPECT_EQ(world.hookCount("Saw/onRotateFeel"), 4);
    EXPECT_TRUE(saw().isFunctional);  // for good, though the player left the area
}

TEST_F(Rotating, TheTurnIsClockwiseOnScreen) {
    build(0);  // the player starts inside the area
    world.find("Saw")->transform().setLocalRotation(0);
    world.thePlayer().Jump();
    // The hazard's right side now points down.
    const platform::Vec3 right = world.find("Saw")->transform().transformPoint({1, 0, 0});
    EXPECT_NEAR(right.x, 0.f, 1e-5);
    EXPECT_NEAR(right.y, 3.f - 1.f, 1e-5);
}

TEST_F(Rotating, AnotherBodyInTheAreaDoesNotActivateIt) {
    world.build({ground({0, -0.5f}, 40), player({-10, 0.45f}),
                 object("Saw", {0, 3}, {box(4, 6, true), component("RotatingEnemie")}),
                 object("Ball", {0, 3}, {body("Dynamic", 0), box(0.5f, 0.5f, false)})});
    world.physicsSteps(3);
    world.thePlayer().Jump();
    EXPECT_FALSE(saw().isFunctional);
    EXPECT_EQ(rotation(), 0.f);
}

}  // namespace
