// Routes of the walking enemy (every physics step, planar arrival below 0.1,
// pause in time) and of the dormant patroller (every frame, three-dimensional
// arrival below 0.2 with a snap, pause counted in frames).
#include "hazards/Enemy.hpp"
#include "hazards/HazardWorld.hpp"
#include "hazards/PatrolScript.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

using namespace hazardtest;
using game::Enemy;
using game::PatrolScript;
using platform::Vec2;
using platform::Vec3;

namespace {

// Builds the object named "Mover" that the Route helpers look up by name. Defaults are merged
// first and `fields` second, so a test states only what differs. With the default speed of 0 the
// mover stays put, which lets a test look at arrival alone.
json mover(const std::string& kind, std::vector<float> at, json fields, std::vector<float> colliderSize = {1, 1}) {
    json f = {{"pointsToPatrol", {"WP0", "WP1"}}, {"timePatrolling", 0.5}, {"speed", 0.0}};
    // These movers carry no Animator, so the enemy's reference is set to null explicitly.
    if (kind == "Enemy") f["anim"] = nullptr;
    // Starts the patroller awake, so that route tests need no player to enter it first.
    if (kind == "PatrolScript") f["functional"] = true;
    f.update(fields);
    return object("Mover", std::move(at),
                  {body("Kinematic", 0), box(colliderSize[0], colliderSize[1], false), component(kind, f)});
}

// googletest creates a new fixture for each test, so no mover, timer or waypoint index carries
// over between cases.
class Route : public ::testing::Test {
protected:
    HazardWorld world;
    Vec3 position() { return world.find("Mover")->transform().position(); }
    Vec2 velocity() { return world.bodyOf("Mover").velocity(); }
};

// --- Arrival ------------------------------------------------------------------------

struct ArrivalCase {
    const char* name;
    const char* kind;
    std::vector<float> waypoint;  // the mover stands at the origin
    bool arrives;
};
// googletest finds this by argument-dependent lookup and prints the case name on failure instead
// of the struct's raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class Arrival : public Route, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, CountsOnlyStrictlyInsideTheThreshold) {
    const ArrivalCase& c = GetParam();
    // WP1 lies far outside both thresholds, so the index can advance once, from 0 to 1, and then
    // stays there.
    world.build({mover(c.kind, {0, 0}, json::object()), object("WP0", c.waypoint), object("WP1", {5, 0})});
    world.physicsSteps(2);
    const bool enemy = std::string(c.kind) == "Enemy";
    const int32_t current =
        enemy ? world.component<Enemy>("Mover")->currentPatrol : world.component<PatrolScript>("Mover")->currentPatrol;
    // The pause is 0.5 s and only a few frames have run, so after an arrival the timer must still
    // be above zero. Without an arrival it was never started.
    const float timer =
        enemy ? world.component<Enemy>("Mover")->timerToPatrol : world.component<PatrolScript>("Mover")->timerToPatrol;
    if (c.arrives) {
        EXPECT_EQ(current, 1);
        EXPECT_GT(timer, 0.f);
    } else {
        EXPECT_EQ(current, 0);
        EXPECT_EQ(timer, 0.f);
    }
    if (!enemy && c.arrives) {
        // The patroller lands on the waypoint exactly, depth included.
        EXPECT_EQ(position(), (Vec3{c.waypoint[0], c.waypoint[1], c.waypoint.size() > 2 ? c.waypoint[2] : 0.f}));
    }
    // The enemy does not snap to its waypoint, so even after arriving it stays at the origin, as
    // does a patroller that has not arrived.
    if (enemy || !c.arrives) {
        EXPECT_EQ(position().xy(), (Vec2{0, 0}));  // nothing else moves it
    }
}

// nextafter gives the closest float below the threshold, which pins the comparison as strict. The
// depth cases turn on the full distance: (0.15, 0, 0.15) is about 0.212 away and misses, though
// its planar distance of 0.15 would pass, while (0.1, 0, 0.1) is about 0.141 away and arrives.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arrival,
    ::testing::Values(
        ArrivalCase{"EnemyExactlyPointOneAwayHasNotArrived", "Enemy", {0.1f, 0}, false},
        ArrivalCase{"EnemyJustInsidePointOneHasArrived", "Enemy", {std::nextafter(0.1f, 0.f), 0}, true},
        ArrivalCase{"EnemyIgnoresDepth", "Enemy", {0.05f, 0, 3}, true},
        ArrivalCase{"PatrollerExactlyPointTwoAwayHasNotArrived", "PatrolScript", {0.2f, 0}, false},
        ArrivalCase{"PatrollerJustInsidePointTwoHasArrived", "PatrolScript", {0, std::nextafter(0.2f, 0.f)}, true},
        ArrivalCase{"PatrollerCountsDepth", "PatrolScript", {0.15f, 0, 0.15f}, false},
        ArrivalCase{"PatrollerWithinPointTwoInDepthArrives", "PatrolScript", {0.1f, 0, 0.1f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Routes -------------------------------------------------------------------------

TEST_F(Route, AOneWaypointRouteWalksThereThenPausesOverAndOverStandingStill) {
    // With a single waypoint the next index is 0 again, so each pause that runs out is followed by
    // another arrival at the same place. At 2 units per second the walk takes about half a second,
    // well within the second allowed below.
    world.build({mover("Enemy", {0, 0}, {{"pointsToPatrol", {"WP0"}}, {"speed", 2.0}}), object("WP0", {1, 0})});
    Enemy& e = *world.component<Enemy>("Mover");
    world.stepSeconds(1.0);
    ASSERT_LT(std::fabs(position().x - 1.f), 0.1f);
    // The stop is somewhere within 0.1 of the waypoint, not on it, so later frames are compared
    // with this position rather than with x = 1.
    const Vec3 standing = position();
    int pausesStarted = 0;
    float lastTimer = e.timerToPatrol;
    for (int i = 0; i < 180; ++i) {
        world.step();
        // The timer counts down during a pause, so a rise from one frame to the next marks a new
        // pause.
        if (e.timerToPatrol > lastTimer) ++pausesStarted;
        lastTimer = e.timerToPatrol;
        EXPECT_EQ(e.currentPatrol, 0);
        EXPECT_EQ(velocity(), (Vec2{0, 0}));
        EXPECT_EQ(position(), standing);
    }
    // 180 frames would hold six pauses of exactly 0.5 s; asking for five leaves room for each to
    // round up to whole steps.
    EXPECT_GE(pausesStarted, 5);  // 3 s of 0.5 s pauses
}

TEST_F(Route, TheRouteIsALoopNotABackAndForth) {
    // A zero pause keeps the run short: the five indices need about 5 units of walking, 1.25 s at
    // this speed, against a limit of 240 frames.
    world.build(
        {mover("Enemy", {0, 0}, {{"pointsToPatrol", {"WP0", "WP1", "WP2"}}, {"speed", 4.0}, {"timePatrolling", 0.0}}),
         object("WP0", {1, 0}), object("WP1", {2, 0}), object("WP2", {3, 0})});
    Enemy& e = *world.component<Enemy>("Mover");
    std::vector<int32_t> visited{e.currentPatrol};
    for (int i = 0; i < 240 && visited.size() < 5; ++i) {
        world.step();
        if (e.currentPatrol != visited.back()) visited.push_back(e.currentPatrol);
    }
    // Going back and forth would give 0, 1, 2, 1; the 0 after the 2 shows the wrap.
    EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 0, 1}));
}

TEST_F(Route, TheEnemyHeadsStraightForTheWaypointInBothAxes) {
    // A 3-4-5 triangle: the direction is (0.6, 0.8), so a speed of 5 gives the velocity (3, 4).
    // Moving each axis at full speed would fail here.
    world.build({mover("Enemy", {0, 0}, {{"speed", 5.0}}), object("WP0", {3, 4}), object("WP1", {0, 0})});
    world.physicsSteps(1);
    EXPECT_NEAR(velocity().x, 3.f, 1e-5);
    EXPECT_NEAR(velocity().y, 4.f, 1e-5);
}

// --- Facing -------------------------------------------------------------------------

struct FacingCase {
    const char* name;
    float vx;  // the enemy walks at this horizontal speed
    float startScaleX;
    float expectedScaleX;
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class Facing : public Route, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, TurnsOnlyAboveHalfAUnitPerSecond) {
    const FacingCase& c = GetParam();
    json m = mover("Enemy", {0, 0}, {{"speed", std::fabs(c.vx)}});
    // Each case starts with the scale opposite to the one a turn would give, so both turning and
    // not turning show in the result.
    m["scale"] = {c.startScaleX, 1};
    // The waypoint is 50 units off on the side given by the sign of vx, so the enemy is still
    // walking when it is checked.
    world.build({m, object("WP0", {c.vx > 0 ? 50.f : -50.f, 0}), object("WP1", {0, 0})});
    world.physicsSteps(2);
    // The threshold cases mean something only if the body really moves at the requested speed, so
    // this stops the test first.
    ASSERT_FLOAT_EQ(velocity().x, c.vx);
    // The art faces left at unit scale, so walking right mirrors it.
    EXPECT_EQ(world.find("Mover")->transform().localScale(), (Vec3{c.expectedScaleX, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Facing,
                         ::testing::Values(FacingCase{"RightAtExactlyHalfKeepsFacing", 0.5f, 1, 1},
                                           FacingCase{"RightJustAboveHalfTurnsRight", 0.51f, 1, -1},
                                           FacingCase{"LeftAtExactlyHalfKeepsFacing", -0.5f, -1, -1},
                                           FacingCase{"LeftJustAboveHalfTurnsLeft", -0.51f, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Pauses: frames against time ------------------------------------------------------

// Frames (and seconds) from the start until the mover sets off again after the
// pause at its first waypoint, which it reaches at once.
struct PauseRun {
    int frames = 0;
    double seconds = 0;
};

// WP0 is at the mover's own position, so the pause begins without any walk and the first non-zero
// horizontal velocity marks its end. The frame that build() runs is not counted.
PauseRun pauseAt(const std::string& kind, double dt) {
    HazardWorld world;
    world.build({mover(kind, {0, 0}, {{"speed", 1.0}}), object("WP0", {0, 0}), object("WP1", {10, 0})});
    PauseRun run;
    const double t0 = world.time().unscaledTime();
    // The frame limit ends the loop if the mover never sets off.
    while (world.bodyOf("Mover").velocity().x == 0.f && run.frames < 1000) {
        world.step(1, dt);
        ++run.frames;
    }
    run.seconds = world.time().unscaledTime() - t0;
    return run;
}

TEST(PatrolPause, ThePatrollersPauseLastsTheSameNumberOfFramesAtAnyFrameRate) {
    const PauseRun at60 = pauseAt("PatrolScript", 1.0 / 60);
    const PauseRun at30 = pauseAt("PatrolScript", 1.0 / 30);
    EXPECT_EQ(at60.frames, at30.frames);
    // 0.5 / 0.02 is 25 frames, whatever the frame length; at 30 frames per second that takes twice
    // as long as at 60.
    EXPECT_NEAR(at60.frames, 0.5 / 0.02, 2);  // one physics step length off per frame
    EXPECT_NEAR(at30.seconds, 2 * at60.seconds, 1.0 / 30);
}

TEST(PatrolPause, TheEnemysPauseLastsTheSameTimeAtAnyFrameRate) {
    const PauseRun at60 = pauseAt("Enemy", 1.0 / 60);
    const PauseRun at30 = pauseAt("Enemy", 1.0 / 30);
    EXPECT_NEAR(at60.seconds, 0.5, 2.0 / 30);
    EXPECT_NEAR(at30.seconds, at60.seconds, 1.0 / 30 + 1e-9);
    // About 30 frames at 60 per second against about 15 at 30: here the frame count changes and
    // the time does not.
    EXPECT_NEAR(at60.frames, 2 * at30.frames, 2);
}

// --- The patroller wakes ----------------------------------------------------------------

TEST(PatrolWake, ThePlayerEnteringWakesItOnEveryEntryAndSurprisesThePlayer) {
    HazardWorld world;
    json patroller = object(
        "Patroller", {0, 0},
        {body("Kinematic", 0), box(3, 3, true),
         component("PatrolScript",
                   {{"pointsToPatrol", {"WP0"}}, {"speed", 1.0}, {"surprisePlayer", true}, {"timePatrolling", 0.0}})});
    // The player starts at x = 10, outside the trigger that reaches 1.5 units from the origin, and
    // has no gravity, so it moves only when teleported.
    world.build({patroller, object("WP0", {0, 20}), player({10, 0}, 0)});
    PatrolScript& p = *world.component<PatrolScript>("Patroller");
    world.physicsSteps(3);
    EXPECT_FALSE(p.functional);
    EXPECT_EQ(world.bodyOf("Patroller").velocity(), (Vec2{0, 0}));  // dormant: nothing moves it

    // The player must leave and be seen outside by a physics step before the second pass counts as
    // a new entry. The patroller climbs at 1 unit per second, so its trigger still covers the
    // origin by then.
    for (int entry = 1; entry <= 2; ++entry) {
        world.teleport("Player", {0, 0});
        world.physicsSteps(2);
        EXPECT_TRUE(p.functional);
        EXPECT_EQ(world.hookCount("Patroller/onGetActive"), entry);
        EXPECT_EQ(world.hookCount("Player/SurprisedFeel"), entry);
        world.teleport("Player", {10, -30});
        world.physicsSteps(2);
    }
    EXPECT_GT(world.bodyOf("Patroller").velocity().y, 0.f);  // on its way up to WP0
}

TEST(PatrolWake, AnotherBodyEnteringLeavesItDormant) {
    HazardWorld world;
    json crate = object("Crate", {10, 0}, {body("Dynamic", 0), box(0.5f, 0.5f, false)});
    json patroller =
        object("Patroller", {0, 0},
               {body("Kinematic", 0), box(3, 3, true), component("PatrolScript", {{"pointsToPatrol", {"WP0"}}})});
    // The tagged player stays far away, so the crate is the only body that enters the trigger.
    world.build({patroller, object("WP0", {0, 20}), crate, player({20, 0}, 0)});
    world.teleport("Crate", {0, 0});
    world.physicsSteps(3);
    EXPECT_FALSE(world.component<PatrolScript>("Patroller")->functional);
    EXPECT_EQ(world.hookCount("Patroller/onGetActive"), 0);
}

}  // namespace
