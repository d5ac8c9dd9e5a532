// The level designer's templates: each one placed in a level plays its part and
// shows or sounds it (the coin hides, the flag goes up, the stomped enemy shows
// its death and then goes away, the crate falls apart).
#include "core/PrefsKeys.hpp"
#include "hazards/Enemy.hpp"
#include "hazards/HazardWorld.hpp"
#include "hazards/PatrolScript.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <ostream>

using namespace hazardtest;

namespace {

// The template's name doubles as the object's name, which is why paths such as "Coin/Pickup" work,
// and why a test places each template once. Overrides are keyed by component, then by field, as in
// {"Enemy", {{"pointsToPatrol", ...}}}.
json placed(const std::string& templ, std::vector<float> at, json overrides = json::object()) {
    json o = {{"template", templ}, {"name", templ}, {"position", at}};
    if (!overrides.empty()) o["overrides"] = overrides;
    return o;
}

class HazardTemplates : public ::testing::Test {
protected:
    // Looks at the whole chain of parents, so a child counts as hidden when an object above it is
    // switched off. The path must exist in the level.
    bool active(const std::string& path) { return world.find(path)->activeInHierarchy(); }
    bool sounding(const std::string& path) { return world.component<platform::AudioSource>(path)->isPlaying(); }
    std::string state(const std::string& path) { return world.component<platform::Animator>(path)->currentState(); }
    HazardWorld world;
};

TEST_F(HazardTemplates, ACoinCreditsOnceThenHidesAndRings) {
    world.build({player({-5, 0}, 0), placed("Coin", {0, 0})});
    world.teleport("Player", {0, 0});
    world.physicsSteps(2);
    EXPECT_EQ(world.thePlayer().Money, 1);
    // Only the child is hidden; the coin's root holds the audio source and goes on sounding.
    EXPECT_FALSE(active("Coin/Pickup"));
    EXPECT_TRUE(sounding("Coin"));
    // Leaving and coming back makes a fresh entry, so money staying at 1 shows that the coin is
    // spent, not merely that the first contact is still going on.
    world.teleport("Player", {-5, 0});
    world.physicsSteps(2);
    world.teleport("Player", {0, 0});
    world.physicsSteps(2);
    EXPECT_EQ(world.thePlayer().Money, 1);  // a hidden coin is gone
}

TEST_F(HazardTemplates, ACheckpointRaisesItsFlag) {
    world.build({player({-5, 0}, 0), placed("Checkpoint", {3, 1})});
    ASSERT_TRUE(active("Checkpoint/Flag Down"));
    ASSERT_FALSE(active("Checkpoint/Flag Up"));
    // The player stands off centre on purpose: the saved 3 and 1 are then clearly the checkpoint's
    // position and not the player's 3.2 and 0.8.
    world.teleport("Player", {3.2f, 0.8f});
    world.physicsSteps(2);
    EXPECT_FALSE(active("Checkpoint/Flag Down"));
    EXPECT_TRUE(active("Checkpoint/Flag Up"));
    EXPECT_TRUE(sounding("Checkpoint"));
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointX), 3.f);
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointY), 1.f);
}

TEST_F(HazardTemplates, AStompedWalkerShowsItsDeathThenGoesAway) {
    world.build({ground({0, -0.5f}, 20), player({0, 3}),
                 placed("Walker", {0, 0.5f}, {{"Enemy", {{"pointsToPatrol", {"WP0"}}}}}), object("WP0", {0, 0.5f})});
    auto& walker = *world.component<game::Enemy>("Walker");
    for (int i = 0; i < 120 && walker.myState != game::EnemyState::Dead; ++i) world.step();
    ASSERT_EQ(walker.myState, game::EnemyState::Dead);
    EXPECT_EQ(world.thePlayer().Health, 10);
    EXPECT_EQ(state("Walker"), "Dead");
    // The two waits bracket the disappearance: still there 0.3 s after the death was seen, gone by
    // 0.7 s.
    world.stepSeconds(0.3);
    EXPECT_TRUE(active("Walker"));  // the squashed walker shows for a moment
    world.stepSeconds(0.4);
    EXPECT_FALSE(active("Walker"));
}

TEST_F(HazardTemplates, AWalkerMeetingThePlayerOnTheGroundHurtsIt) {
    // The route from x = 4 to x = -6 leads straight through the player at 0.
    world.build({ground({0, -0.5f}, 20), player({0, 0.5f}),
                 placed("Walker", {4, 0.5f}, {{"Enemy", {{"pointsToPatrol", {"WP0"}}}}}), object("WP0", {-6, 0.5f})});
    world.stepSeconds(3.0);
    // Damage and speed come from the template, so only a loss of health is checked, not its size.
    EXPECT_LT(world.thePlayer().Health, 10);
    EXPECT_EQ(world.component<game::Enemy>("Walker")->myState, game::EnemyState::Patrolling);
}

TEST_F(HazardTemplates, APatrollerWakesWhenThePlayerComesNearAndSetsOff) {
    world.build({player({-10, 0}, 0), placed("Patroller", {0, 0}, {{"PatrolScript", {{"pointsToPatrol", {"WP0"}}}}}),
                 object("WP0", {0, 6})});
    // At 10 units the patroller must sleep on; at 2 units, after the teleport, it must be awake.
    world.step(10);
    EXPECT_EQ(state("Patroller/Body"), "Dormant");
    world.teleport("Player", {-2, 0});
    world.step(10);
    EXPECT_TRUE(world.component<game::PatrolScript>("Patroller")->functional);
    EXPECT_EQ(state("Patroller/Body"), "Awake");
    // Its only waypoint is straight above, so any gain in height means it has set off.
    EXPECT_GT(world.find("Patroller")->transform().position().y, 0.f);
}

TEST_F(HazardTemplates, ASawTurnsItsSpikedArmOnJumpsOnceThePlayerIsNear) {
    world.build({ground({0, -0.5f}, 30), player({-1, 0.5f}), placed("Saw", {0, 1.5f})});
    // Gives the saw time to notice the player, who stands close by, before the jump.
    world.physicsSteps(5);
    const platform::Vec3 before = world.find("Saw/Arm")->transform().position();
    world.thePlayer().Jump();
    // Read straight after the jump with no step between, so the turn has to happen within the
    // call. The arm goes from 1.5 right of the saw's centre at (0, 1.5) to 1.5 below it, a quarter
    // turn.
    const platform::Vec3 after = world.find("Saw/Arm")->transform().position();
    EXPECT_NEAR(before.x, 1.5f, 1e-5);
    EXPECT_NEAR(after.x, 0.f, 1e-5);
    EXPECT_NEAR(after.y, 0.f, 1e-5);  // swung down, the player's way
    EXPECT_TRUE(sounding("Saw"));
}

struct ZoneCase {
    const char* templ;
    int healthLost;
    bool dies;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.templ; }

// Inherits the helpers and the world, and adds only the parameter, so each zone template runs
// through the same fall.
class DamageTemplates : public HazardTemplates, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DamageTemplates, HurtThePlayerThatFallsInAndSoundIt) {
    const ZoneCase& c = GetParam();
    world.build({player({0, 2.5f}), placed(c.templ, {0, 0}), ground({0, -2.f}, 10)});
    bool heard = false;
    for (int i = 0; i < 90; ++i) {
        world.step();
        // The sound is sampled every frame, since it may well be over by the end of the 90 frames.
        heard = heard || sounding(c.templ);
    }
    // Health is not held at zero: a pit takes 99 from 10 and leaves -89.
    EXPECT_EQ(world.thePlayer().Health, 10 - c.healthLost);
    EXPECT_EQ(world.thePlayer().myState == game::playerState::Dead, c.dies);
    EXPECT_EQ(world.hookCount(std::string(c.templ) + "/onPlayerCollideFeel"), 1);
    EXPECT_TRUE(heard);
}

// The names double as template names and as test name suffixes, so they must be letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamageTemplates,
                         ::testing::Values(ZoneCase{"Spikes", 1, false}, ZoneCase{"Pit", 99, true},
                                           ZoneCase{"Water", 99, true}),
                         [](const auto& info) { return std::string(info.param.templ); });

TEST_F(HazardTemplates, WaterSplashesAndCallsThePlayersWaterHook) {
    world.build({player({0, 2.5f}), placed("Water", {0, 0}), ground({0, -2.f}, 10)});
    // Stops on the very frame the hook fires, while the splash is still up; half a second later it
    // must be gone.
    for (int i = 0; i < 120 && world.hookCount("Player/onFallWater") == 0; ++i) world.step();
    ASSERT_EQ(world.hookCount("Player/onFallWater"), 1);
    EXPECT_TRUE(active("Water/Splash"));
    EXPECT_TRUE(sounding("Water"));
    world.stepSeconds(0.5);
    EXPECT_FALSE(active("Water/Splash"));
}

TEST_F(HazardTemplates, ACratePushedOntoABreakerFallsApartAndThenGoesAway) {
    world.build(
        {ground({0, -0.5f}, 20), player({-8, 0.5f}, 0), placed("Breaker", {3, 0.25f}), placed("Crate", {0, 0.45f})});
    // Lets the crate settle and shows that it is whole before it is pushed.
    world.physicsSteps(10);
    ASSERT_TRUE(active("Crate/Whole"));
    // The push is a velocity set directly on the crate, with the player kept out of the way at x =
    // -8. At 6 units a second the breaker, 3 units off, is about half a second away, well within
    // the loop's limit.
    world.bodyOf("Crate").setVelocity({6, 0});
    for (int i = 0; i < 120 && active("Crate/Whole"); ++i) world.step();
    EXPECT_FALSE(active("Breaker/Up"));
    EXPECT_TRUE(active("Breaker/Down"));
    EXPECT_FALSE(active("Crate/Whole"));
    EXPECT_TRUE(active("Crate/Pieces"));
    EXPECT_TRUE(sounding("Crate"));
    // The pieces stay visible for a moment before the crate's root, and everything under it, is
    // switched off.
    world.stepSeconds(0.6);
    EXPECT_FALSE(active("Crate"));
}

}  // namespace
