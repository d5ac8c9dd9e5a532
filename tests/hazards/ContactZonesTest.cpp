// The contact components: damage zones, coins, checkpoints and plain feedback.
// Each reacts to the player only, through the one callback its myType selects,
// and again on every new entry.
#include "core/PrefsKeys.hpp"
#include "hazards/HazardWorld.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

using namespace hazardtest;

namespace {

// A 4 x 1 zone whose top is at y = 0, solid or a trigger.
json zone(const std::string& type, json fields, bool trigger) {
    // The centre lies half the height of 1 below zero, which puts the top at 0; the zone reaches
    // from -2 to 2 on x.
    return object("Zone", {0, -0.5f}, {box(4, 1, trigger), component(type, std::move(fields))});
}

// --- Damage zones ---------------------------------------------------------------------

struct DamageCase {
    const char* name;
    const char* myType;
    // Set apart from myType so that a case can pair a callback with the wrong kind of collider and
    // expect nothing to happen.
    bool triggerCollider;
    int damage;
    bool water;
    int healthLost;
    // Expected count for the zone's feedback and also for the player's damage feedback, as each
    // hit plays both.
    int feels;
    int waterHooks;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamageZone : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamageZone, HurtsThenPlaysItsFeedbackThenTheWaterHook) {
    const DamageCase& c = GetParam();
    HazardWorld world;
    // The player lands on a solid zone and falls through a trigger one to the floor below.
    world.build({player({0, 1.5f}),
                 zone("ColisionDamagePlayer", {{"damageToDealt", c.damage}, {"myType", c.myType}, {"isWater", c.water}},
                      c.triggerCollider),
                 ground({0, -3.f}, 10)});
    world.stepSeconds(1.5);
    // The player starts with 10 health and the loss is not cut off at zero: the lethal case takes
    // 99 and expects 10 - 99 = -89.
    EXPECT_EQ(world.thePlayer().Health, 10 - c.healthLost);
    EXPECT_EQ(world.hookCount("Zone/onPlayerCollideFeel"), c.feels);
    EXPECT_EQ(world.hookCount("Player/onFallWater"), c.waterHooks);
    EXPECT_EQ(world.hookCount("Player/onTakeDmgFeel"), c.feels);  // TakeDmg(0) still plays it
    // The order is compared only where the water hook is expected, since the other cases have no
    // third call to place.
    if (c.waterHooks > 0) {
        // The order: damage, the zone's feedback, the player's water hook.
        const auto& calls = world.hookCalls();
        // Gives the position of the first call with this label. A label that never occurred gives
        // the size of the list, behind every real call, so the counts checked above are needed as
        // well.
        auto at = [&](const std::string& label) {
            return std::find(calls.begin(), calls.end(), label) - calls.begin();
        };
        EXPECT_LT(at("Player/onTakeDmgFeel"), at("Zone/onPlayerCollideFeel"));
        EXPECT_LT(at("Zone/onPlayerCollideFeel"), at("Player/onFallWater"));
    }
}

// The last two cases cross the callback type with the other collider kind. The player does meet
// the zone, yet health and all the hooks stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageZone,
    ::testing::Values(DamageCase{"SpikesTrigger", "Trigger", true, 2, false, 2, 1, 0},
                      DamageCase{"SolidCollision", "Collision", false, 3, false, 3, 1, 0},
                      DamageCase{"WaterWithZeroDamageStillPlaysBothHooks", "Trigger", true, 0, true, 0, 1, 1},
                      DamageCase{"ZeroDamageStillPlaysItsFeedback", "Trigger", true, 0, false, 0, 1, 0},
                      DamageCase{"LethalWater", "Trigger", true, 99, true, 99, 1, 1},
                      DamageCase{"TriggerTypeIgnoresSolidContact", "Trigger", false, 2, false, 0, 0, 0},
                      DamageCase{"CollisionTypeIgnoresTriggerEntry", "Collision", true, 2, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Re-entry, with the player moved in and out ------------------------------------------

class Entries : public ::testing::Test {
protected:
    // The zone is a trigger 2 x 2 around (0, 0); the player floats at (10, 0).
    void build(const std::string& type, json fields) {
        world.build(
            {player({10, 0}, 0), object("Zone", {0, 0}, {box(2, 2, true), component(type, std::move(fields))})});
    }
    // One complete visit at a spot inside the zone but off its centre. The steps after the way out
    // let the physics register the exit, so that the next call is a new entry.
    void enterAndLeave(platform::Vec2 at = {0.5f, 0.3f}) {
        world.teleport("Player", at);
        world.physicsSteps(2);
        world.teleport("Player", {10, 0});
        world.physicsSteps(2);
    }
    HazardWorld world;
};

TEST_F(Entries, ADamageZoneHurtsOnEveryEntryWithoutCoolDown) {
    build("ColisionDamagePlayer", {{"damageToDealt", 2}});
    for (int i = 0; i < 3; ++i) enterAndLeave();
    // Three entries of 2 damage each leave 10 - 6 = 4; a cool-down would have swallowed some of
    // them.
    EXPECT_EQ(world.thePlayer().Health, 4);
    EXPECT_EQ(world.hookCount("Zone/onPlayerCollideFeel"), 3);
}

TEST_F(Entries, ACoinWhoseHookDoesNotHideItCreditsOnEveryEntry) {
    // The balance is stored before the level is built because the player reads it at the start.
    world.prefs().setInt(game::keys::Money, 40);
    build("MoneyScript", {{"moneyToAdd", 5}});
    ASSERT_EQ(world.thePlayer().Money, 40);  // the player loaded the stored balance
    for (int i = 0; i < 3; ++i) enterAndLeave();
    // Three entries of 5 bring the stored 40 to 55, while ThisMapMoney counts only the 15 earned
    // in this level. The preferences must hold the new total too.
    EXPECT_EQ(world.thePlayer().Money, 55);
    EXPECT_EQ(world.thePlayer().ThisMapMoney, 15);
    EXPECT_EQ(world.prefs().getInt(game::keys::Money), 55);
    EXPECT_EQ(world.hookCount("Zone/onPlayerCollideFeel"), 3);
    EXPECT_EQ(world.hookCount("Player/onAddMoney"), 3);
    EXPECT_FALSE(world.logged("aaaaaa"));  // only the solid kind writes that line
}

TEST_F(Entries, ACoinOfNothingStillPlaysBothFeedbacks) {
    build("MoneyScript", {{"moneyToAdd", 0}});
    enterAndLeave();
    // Adding 0 leaves the balance alone, but the entry still counts as a pickup for the feedback
    // of the coin and of the player.
    EXPECT_EQ(world.thePlayer().Money, 0);
    EXPECT_EQ(world.hookCount("Zone/onPlayerCollideFeel"), 1);
    EXPECT_EQ(world.hookCount("Player/onAddMoney"), 1);
}

TEST(SolidCoin, CreditsOnContactAndWritesItsLogLine) {
    HazardWorld world;
    world.build({player({0, 1.5f}), zone("MoneyScript", {{"myType", "Collision"}, {"moneyToAdd", 2}}, false)});
    // The player lands on the coin and stays there. Resting on it is no new contact, so there is
    // one credit of 2 and one log line.
    world.stepSeconds(1.0);
    EXPECT_EQ(world.thePlayer().Money, 2);
    EXPECT_EQ(world.hookCount("Zone/onPlayerCollideFeel"), 1);
    EXPECT_EQ(std::count(world.logLines().begin(), world.logLines().end(), "aaaaaa"), 1);
}

TEST_F(Entries, OnCollideFeelPlaysOnEveryEntryOfThePlayerOnly) {
    // The level is built directly instead of through the fixture's build, because it needs a
    // second moving body beside the player.
    world.build({player({10, 0}, 0), object("Zone", {0, 0}, {box(2, 2, true), component("OnCollideFeel")}),
                 object("Ball", {-10, 0}, {body("Dynamic", 0), box(0.5f, 0.5f, false)})});
    enterAndLeave();
    enterAndLeave();
    // The ball enters the same area as the player did, and the count stays at the 2 that the
    // player's visits made.
    world.teleport("Ball", {0, 0});
    world.physicsSteps(2);
    EXPECT_EQ(world.hookCount("Zone/feelToPlay"), 2);
}

// --- Checkpoints -------------------------------------------------------------------------

TEST(CheckPoints, TheLastTouchedWinsInTouchOrderAndSavesItsOwnOrigin) {
    HazardWorld world;
    // A covers 1.25 to 3.25 on x and 0 to 3 on y; B covers 7.5 to 9.5 and -2.25 to 0.75. The areas
    // do not overlap, so each touch below reaches one checkpoint.
    world.build({player({-10, 0}, 0), object("A", {2.25f, 1.5f, 4.f}, {box(2, 3, true), component("CheckPoint")}),
                 object("B", {8.5f, -0.75f}, {box(2, 3, true), component("CheckPoint")})});
    using game::keys::CheckpointX;
    using game::keys::CheckpointY;
    // The player's own start saved its spawn point.
    EXPECT_EQ(world.prefs().getFloat(CheckpointX), -10.f);

    struct Touch {
        const char* checkpoint;
        platform::Vec2 at;  // somewhere in its area, off its origin
        float x, y;         // the saved point
    };
    // A is touched twice, at different spots, with B in between. Returning to A must save A again,
    // and both touches of A must save the same point.
    const Touch touches[] = {
        {"A", {2.9f, 0.4f}, 2.25f, 1.5f}, {"B", {8.0f, 0.2f}, 8.5f, -0.75f}, {"A", {1.6f, 2.7f}, 2.25f, 1.5f}};
    int feelsOfA = 0;
    for (const Touch& t : touches) {
        world.teleport("Player", t.at);
        world.physicsSteps(2);
        // Exact comparison works because 2.25, 1.5, 8.5 and -0.75 have exact binary forms.
        EXPECT_EQ(world.prefs().getFloat(CheckpointX), t.x) << "after touching " << t.checkpoint;
        EXPECT_EQ(world.prefs().getFloat(CheckpointY), t.y) << "after touching " << t.checkpoint;
        // The player has to leave before the next touch, or a later visit would not be a new
        // entry.
        world.teleport("Player", {-10, 0});
        world.physicsSteps(2);
        // The comparison adds 1 for a touch of A and 0 otherwise, which makes 2 after the three
        // touches.
        feelsOfA += std::string(t.checkpoint) == "A";
    }
    EXPECT_EQ(world.hookCount("A/onPlayerCollideFeel"), feelsOfA);
    EXPECT_EQ(world.hookCount("B/onPlayerCollideFeel"), 1);
}

TEST(CheckPoints, ASolidCheckpointSavesOnContactAndIgnoresOtherBodies) {
    HazardWorld world;
    world.build({player({0, 1.5f}), zone("CheckPoint", {{"myType", "Collision"}}, false),
                 object("Crate", {1.5f, 5}, {body("Dynamic"), box(0.5f, 0.5f, false)})});
    // The player starts at x = 0, the same x as the checkpoint, and the start has already saved
    // that. Overwriting it with 99 makes sure that the 0 read below was written by the contact.
    world.prefs().setFloat(game::keys::CheckpointX, 99.f);
    world.stepSeconds(1.5);
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointX), 0.f);
    // The saved height is the origin of the zone, -0.5, and neither its top at 0 nor the 1.5 where
    // the player started.
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointY), -0.5f);
    // The crate drops towards the same zone, at x from 1.25 to 1.75, and must not add to the one
    // feedback that the player caused.
    EXPECT_EQ(world.hookCount("Zone/onPlayerCollideFeel"), 1);
}

}  // namespace
