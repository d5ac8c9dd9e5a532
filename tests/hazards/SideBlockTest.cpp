// The side-switch block: which hits fire its switch, judged from the two
// objects' origins against half of the block's world collider box. Down and
// Left keep their lopsided bounds on purpose: Down fires for everything but a
// hit from above, Left for everything but a hit from beyond its left edge.
#include "hazards/InteractableWorld.hpp"
#include "hazards/SideBlock.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace interactabletest;

namespace {

constexpr const char* kSwitch = "Block/onSwitchBlocks";

// The block: a 1 x 1 box scaled to 2 wide, 1 high, so half-width 1 and half-height 0.5 in the world.
json sideBlock(const std::string& side, const std::string& type, bool trigger) {
    json o = object("Block", {0, 0}, {box(1.f, 1.f, trigger), component("SideBlock", {{"mySide", side}, {"myType", type}, {"onSwitchBlocks", json::array()}})});
    o["scale"] = {2, 1};
    return o;
}

struct SideCase {
    const char* name;
    const char* side;
    float dx, dy;  // the player's origin from the block's
    bool fires;
    std::vector<float> colliderOffset = {0, 0};  // the player's box from its own origin
};
// Named in failure messages.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class SideBlockSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideBlockSides, FiresOnlyForHitsOnItsSideOfTheOrigins) {
    const SideCase& c = GetParam();
    InteractableWorld world;
    world.build({sideBlock(c.side, "Trigger", true), playerBody({20, 20}, 0.f, c.colliderOffset)});
    world.teleport("Player", {c.dx, c.dy});
    world.steps(3);
    EXPECT_EQ(world.hookCount(kSwitch), c.fires ? 1 : 0);
}

// The player's 0.3 box reaches into the block's area in every case.
INSTANTIATE_TEST_SUITE_P(
    Table, SideBlockSides,
    ::testing::Values(
        // Up: above the upper half-height line only.
        SideCase{"UpLandingOnTop", "Up", 0.f, 0.6f, true},
        SideCase{"UpJustBelowTheLine", "Up", 0.f, 0.45f, false},
        SideCase{"UpFromTheRight", "Up", 1.1f, 0.f, false},
        SideCase{"UpFromBelow", "Up", 0.f, -0.6f, false},
        // Down: everything below that same upper line.
        SideCase{"DownStandingOnTop", "Down", 0.f, 0.6f, false},
        SideCase{"DownJustBelowTheUpperLine", "Down", 0.f, 0.45f, true},
        SideCase{"DownWalkingIntoTheRightSide", "Down", 1.1f, 0.f, true},
        SideCase{"DownWalkingIntoTheLeftSide", "Down", -1.1f, 0.f, true},
        SideCase{"DownFromBelow", "Down", 0.f, -0.6f, true},
        // Right: beyond the right half-width line only.
        SideCase{"RightFromTheRight", "Right", 1.1f, 0.f, true},
        // Inside the world half-width (1) though beyond the box's unscaled one (0.5).
        SideCase{"RightJustInsideTheLine", "Right", 0.95f, 0.f, false},
        SideCase{"RightFromTheLeft", "Right", -1.1f, 0.f, false},
        SideCase{"RightLandingOnTop", "Right", 0.f, 0.6f, false},
        // Left: everything right of the left half-width line.
        SideCase{"LeftFromTheLeft", "Left", -1.1f, 0.f, false},
        SideCase{"LeftJustInsideTheLine", "Left", -0.95f, 0.f, true},
        SideCase{"LeftLandingOnTop", "Left", 0.f, 0.6f, true},
        SideCase{"LeftFromTheRight", "Left", 1.1f, 0.f, true},
        SideCase{"LeftFromBelow", "Left", 0.f, -0.6f, true},
        // Origins, not where the boxes meet: a box hanging below its origin touches the
        // top edge from an origin well above it, one reaching up from below the same edge.
        SideCase{"UpOriginAboveBoxBelow", "Up", 0.f, 0.9f, true, {0, -0.4f}},
        SideCase{"UpOriginInsideBoxAbove", "Up", 0.f, 0.3f, false, {0, 0.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SideBlock, FiresAgainOnEveryNewHitWithNoCoolDown) {
    InteractableWorld world;
    world.build({sideBlock("Up", "Trigger", true), playerBody({20, 20})});
    for (int hit = 1; hit <= 3; ++hit) {
        world.teleport("Player", {0, 0.6f});
        world.steps(2);
        world.teleport("Player", {20, 20});
        world.steps(2);
        EXPECT_EQ(world.hookCount(kSwitch), hit);
    }
}

TEST(SideBlock, IgnoresBodiesWithoutThePlayerTag) {
    InteractableWorld world;
    world.build({sideBlock("Left", "Trigger", true), playerBody({20, 20}, 0.f, {0, 0}, "player")});
    world.teleport("Player", {0, 0.6f});
    world.steps(3);
    EXPECT_EQ(world.hookCount(kSwitch), 0);
}

// The player falls onto a solid block: a contact start, never a trigger entry.
struct KindCase {
    const char* name;
    const char* type;
    bool fires;
};
// Named in failure messages.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class SideBlockContactKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(SideBlockContactKind, ReactsOnlyThroughTheCallbackItsTypeNames) {
    const KindCase& c = GetParam();
    InteractableWorld world;
    world.build({sideBlock("Up", c.type, false), playerBody({0, 1.5f}, 1.f)}, -9.81f);
    world.steps(100);  // lands and rests on top
    EXPECT_GT(world.positionOf("Player").y, 0.5f);
    EXPECT_EQ(world.hookCount(kSwitch), c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SideBlockContactKind,
                         ::testing::Values(KindCase{"CollisionTypeHearsTheLanding", "Collision", true},
                                           KindCase{"TriggerTypeIgnoresIt", "Trigger", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
