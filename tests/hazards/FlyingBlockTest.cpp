// The flying platform: dormant until the player first comes, then its looped
// route with a pause at every waypoint, a jump back to the first one, and the
// second pause that jump earns there.
#include "hazards/FlyingBlock.hpp"
#include "hazards/InteractableWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace interactabletest;
using game::FlyingBlock;
using platform::Vec3;

namespace {

json waypoint(const std::string& name, std::vector<float> at) { return object(name, std::move(at)); }

// A kinematic platform with a trigger area at `at`, flying the named waypoints.
json flyingBlock(std::vector<float> at, std::vector<std::string> route, float speed, float pause) {
    return object("Block", std::move(at),
                  {body("Kinematic"), box(1.f, 0.5f, true),
                   component("FlyingBlock", {{"pointsToPatrol", route}, {"speed", speed}, {"timePatrolling", pause}})});
}

class FlyingBlockTest : public ::testing::Test {
protected:
    InteractableWorld world;

    FlyingBlock& block() { return *world.component<FlyingBlock>("Block"); }
    // The player drops by once and goes away again.
    void visit() {
        world.teleport("Player", {world.positionOf("Block").x, world.positionOf("Block").y});
        for (int i = 0; i < 5 && !block().functional; ++i) world.steps(1);
        ASSERT_TRUE(block().functional);
        world.teleport("Player", {-50, -50});
    }

    // One entry per pause that begins: the waypoint the block heads for next, and where it stands.
    struct Pause {
        int32_t next;
        Vec3 at;
    };
    std::vector<Pause> pausesOver(int steps) {
        std::vector<Pause> out;
        float before = block().timerToPatrol;
        for (int i = 0; i < steps; ++i) {
            world.steps(1);
            if (block().timerToPatrol > before) out.push_back({block().currentPatrol, world.positionOf("Block")});
            before = block().timerToPatrol;
        }
        return out;
    }
};

bool near(Vec3 a, Vec3 b, float tolerance) { return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance; }

TEST_F(FlyingBlockTest, StaysWhereItIsUntilThePlayerEntersItsArea) {
    world.build({waypoint("A", {0, 0}), waypoint("B", {3, 0}), flyingBlock({0, 0}, {"A", "B"}, 4.f, 0.f),
                 playerBody({20, 20})});
    world.steps(100);
    EXPECT_FALSE(block().functional);
    EXPECT_EQ(world.positionOf("Block"), (Vec3{0, 0, 0}));

    visit();
    world.steps(25);
    EXPECT_GT(world.positionOf("Block").x, 1.f);  // on its way to B, and the player has long gone
    EXPECT_TRUE(block().functional);
}

TEST_F(FlyingBlockTest, ARouteOfThreePausesTwiceAtTheFirstWaypointAfterEachJumpBack) {
    world.build({waypoint("A", {0, 0}), waypoint("B", {2, 0}), waypoint("C", {2, 1.5f}),
                 flyingBlock({0, 0}, {"A", "B", "C"}, 3.f, 0.1f), playerBody({20, 20})});
    visit();
    const std::vector<Pause> pauses = pausesOver(400);
    ASSERT_GE(pauses.size(), 7u);
    const Vec3 A{0, 0, 0}, B{2, 0, 0};
    // A, where it stood; B; then C, which sends it straight back to A; A again; round once more.
    const std::vector<int32_t> expectedNext{1, 2, 0, 1, 2, 0, 1};
    const std::vector<Vec3> expectedAt{A, B, A, A, B, A, A};
    for (std::size_t k = 0; k < expectedNext.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pauses[k].next, expectedNext[k]);
        // Waypoints reached in flight count within 0.1; the jump back lands exactly.
        EXPECT_TRUE(near(pauses[k].at, expectedAt[k], expectedAt[k] == A ? 1e-5f : 0.1f))
            << pauses[k].at.x << ", " << pauses[k].at.y;
    }
}

TEST_F(FlyingBlockTest, AfterTheJumpBackItStandsAtTheFirstWaypointForTwoWholePauses) {
    world.build({waypoint("A", {0, 0}), waypoint("B", {1, 0}), flyingBlock({0, 0}, {"A", "B"}, 3.f, 0.2f),
                 playerBody({20, 20})});
    visit();
    // One pause, in steps: the first one, at A where it stood when the player came.
    int pause = 0;
    for (world.steps(1); block().timerToPatrol > 0; world.steps(1)) ++pause;
    ASSERT_GE(pause, 10);  // 0.2 s of 0.02 s steps

    // Off to B; the arrival there puts it back on A at once.
    auto atA = [&] { return near(world.positionOf("Block"), {0, 0, 0}, 1e-6f); };
    int guard = 0;
    while (atA() && ++guard < 200) world.steps(1);
    int flight = 0;
    while (!atA() && ++flight < 200) world.steps(1);
    ASSERT_LT(guard, 200);
    ASSERT_GT(flight, 5);  // about a second there and no time back
    ASSERT_LT(flight, 200);
    int still = 1;
    for (world.steps(1); atA() && still < 200; world.steps(1)) ++still;
    // Each pause plus the step that ends it, twice over: the jump back counts as an
    // arrival, and so does finding itself on A when that pause is over.
    EXPECT_EQ(still, 2 * (pause + 1));
    EXPECT_EQ(block().currentPatrol, 1);
}

TEST_F(FlyingBlockTest, WithOneWaypointItFliesThereSnapsOntoItAndPausesThereForGood) {
    world.build({waypoint("W", {1.5f, 0.5f}), flyingBlock({0, 0}, {"W"}, 3.f, 0.1f), playerBody({20, 20})});
    visit();
    const std::vector<Pause> pauses = pausesOver(300);
    ASSERT_GE(pauses.size(), 10u);
    for (const Pause& p : pauses) {
        EXPECT_EQ(p.next, 0);
        EXPECT_TRUE(near(p.at, {1.5f, 0.5f, 0}, 1e-5f)) << p.at.x << ", " << p.at.y;
    }
    EXPECT_TRUE(near(world.positionOf("Block"), {1.5f, 0.5f, 0}, 1e-5f));
}

// A block that cannot move (speed 0) next to its first waypoint: has it arrived?
struct ArrivalCase {
    const char* name;
    std::vector<float> waypoint;
    bool arrived;
};
// Named in failure messages.
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class FlyingBlockArrival : public FlyingBlockTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(FlyingBlockArrival, CountsAWaypointReachedOnlyBelowAPlanarDistanceOfOneTenth) {
    const ArrivalCase& c = GetParam();
    world.build({object("First", c.waypoint), waypoint("Far", {5, 0}), flyingBlock({0, 0}, {"First", "Far"}, 0.f, 0.5f),
                 playerBody({20, 20})});
    visit();
    world.steps(10);
    EXPECT_EQ(block().currentPatrol, c.arrived ? 1 : 0);
    EXPECT_EQ(block().timerToPatrol > 0, c.arrived);
}

INSTANTIATE_TEST_SUITE_P(Distances, FlyingBlockArrival,
                         ::testing::Values(ArrivalCase{"ExactlyOneTenthToTheRight", {0.1f, 0}, false},
                                           ArrivalCase{"ExactlyOneTenthBelow", {0, -0.1f}, false},
                                           ArrivalCase{"JustInside", {0.0999f, 0}, true},
                                           ArrivalCase{"FarInDepthButCloseInThePlane", {0.05f, 0, 4}, true},
                                           ArrivalCase{"OnIt", {0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
