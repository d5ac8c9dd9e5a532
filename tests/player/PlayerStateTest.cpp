// What the rest of the game calls on the player: damage and death, money, the
// revive request, and the start that loads the balance and stores the checkpoint.
#include "level/LevelFixture.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

// The ends of the int32 range, where the money cases below expect the balance to stop instead of
// wrapping round.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Loads a level with the given hero and stored values. The prefs must be written before the scene
// loads, because the player's start reads them, and the hook record is cleared last, so tests
// count only the calls they cause themselves.
struct LevelRun {
    TestWorld world;
    int failed = 0;

    explicit LevelRun(Hero hero = {}, Level level = {}, int stored = 0, int income = 0) {
        addHeroes(world, hero);
        setBuild(world, 2, level);
        // Zero leaves the key unset, so a test that passes nothing starts as on a first run.
        if (stored) world.prefs().setInt(game::keys::Money, stored);
        if (income) world.prefs().setInt(game::keys::Income, income);
        EXPECT_TRUE(world.loadBuildScene(1));
        passFreeze(world);
        // The handler keeps a pointer to this object, so a LevelRun must stay where it was built.
        gm(world)->OnFailed.add([this] { ++failed; });
        world.clearHooks();
    }
    std::string moneyLabel() { return world.component<Text>("UI/HUD/Money")->text(); }
};

}  // namespace

TEST(PlayerState, TheStartLoadsTheBalanceAndMakesTheSpawnPointTheCheckpoint) {
    Hero hero;
    hero.money = 10;  // a template value is credited again at every start
    hero.scale = 2;
    Level level;
    level.marker = {4, 2, 0};
    // The stored 30 joins the template's 10, and the sum of 40 must reach the field, the prefs and
    // the label alike. ThisMapMoney stays 0 because a loaded balance is not earned in this run.
    LevelRun run(hero, level, 30);
    EXPECT_EQ(player(run.world)->Money, 40);
    EXPECT_EQ(run.world.prefs().getInt(game::keys::Money), 40);
    EXPECT_EQ(run.moneyLabel(), "$40");
    EXPECT_EQ(player(run.world)->ThisMapMoney, 0);
    EXPECT_EQ(run.world.prefs().getFloat(game::keys::CheckpointX), 4.f);
    EXPECT_EQ(run.world.prefs().getFloat(game::keys::CheckpointY), 2.f);
    EXPECT_EQ(player(run.world)->scale, (Vec3{2, 2, 1}));
    EXPECT_EQ(player(run.world)->InputJ.get(), game::Joystick_Inputs::Instance(run.world.runtime()));
    EXPECT_EQ(player(run.world)->moneyUI.get(), gm(run.world)->MoneyUI.get());
    EXPECT_EQ(player(run.world)->reviveImg.get(), gm(run.world)->ReviveImg.get());
}

TEST(PlayerState, MoneyIsStoredAtOnceAndOnlyPickupsCountForThisRun) {
    // Income is added on top of a pickup but left out of thisMap: 10 + 5 + 2 gives 17, with 5
    // counted for the run. At the limits the balance is clamped while thisMap still takes the full
    // amount: kMax - 3 + 10 stops at kMax and counts 10. Likewise -10 - kMax would be -2147483657,
    // so it stops at kMin.
    const struct Case {
        const char* what;
        int stored, income;
        bool add;  // else remove
        int amount;
        bool isLoading;
        int money;
        const char* label;
        int thisMap, addFeel, removeFeel;
    } cases[] = {
        {"a pickup", 10, 0, true, 5, false, 15, "$15", 5, 1, 0},
        {"a pickup with income", 10, 2, true, 5, false, 17, "$17", 5, 1, 0},
        {"a loaded amount", 10, 0, true, 20, true, 30, "$30", 0, 0, 0},
        {"a removal below zero", 10, 0, false, 15, false, -5, "$-5", 0, 0, 1},
        {"a pickup at the top", kMax - 3, 0, true, 10, false, kMax, "$2147483647", 10, 1, 0},
        {"income at the top", kMax - 3, kMax, true, 1, false, kMax, "$2147483647", 1, 1, 0},
        {"a removal at the bottom", -10, 0, false, kMax, false, kMin, "$-2147483648", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start already loaded the balance (with income, when there is one).
        LevelRun run({}, {}, c.stored);
        // Set only after the level has loaded; otherwise the start would credit the income too,
        // and the balance would be 12 instead of 10 in the second case.
        run.world.prefs().setInt(game::keys::Income, c.income);
        ASSERT_EQ(player(run.world)->Money, c.stored);
        if (c.add)
            player(run.world)->AddMoney(c.amount, c.isLoading);
        else
            player(run.world)->RemoveMoney(c.amount);
        EXPECT_EQ(player(run.world)->Money, c.money);
        EXPECT_EQ(run.world.prefs().getInt(game::keys::Money), c.money);
        EXPECT_EQ(run.moneyLabel(), c.label);
        EXPECT_EQ(player(run.world)->ThisMapMoney, c.thisMap);
        EXPECT_EQ(run.world.hookCount("Hero0/onAddMoney"), c.addFeel);
        EXPECT_EQ(run.world.hookCount("Hero0/onRemoveMoney"), c.removeFeel);
    }
}

TEST(PlayerState, IncomeAlsoJoinsTheBalanceLoadedAtStart) {
    // Here the income is stored before the load, so the start itself credits 10 + 3.
    LevelRun run({}, {}, 10, 3);
    EXPECT_EQ(player(run.world)->Money, 13);
}

TEST(PlayerState, LethalDamageKillsOnceAndStartsTheFailureSequenceOnce) {
    LevelRun run;
    // The hero starts with 1 health, so 3 damage leaves -2: health is not clamped at zero.
    player(run.world)->TakeDmg(3);
    EXPECT_EQ(player(run.world)->Health, -2);
    EXPECT_EQ(run.world.hookCalls(), (std::vector<std::string>{"Hero0/onTakeDmgFeel", "Hero0/onDieFeel"}));
    EXPECT_EQ(player(run.world)->myState, game::playerState::Dead);
    // The cast picks out the colliders of whatever shape among the hero's components; each must be
    // off once the player is dead.
    for (const auto& c : player(run.world)->object().components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) {
            EXPECT_FALSE(collider->enabled());
        }
    }
    // The animator is read only after a frame has run.
    run.world.step(1);
    EXPECT_EQ(player(run.world)->anim->currentState(), "Die");
    run.world.clearHooks();
    // A hit on a dead player still lowers the health, from -2 to -3, and plays the damage
    // feedback, but must not repeat the death feedback or the failure.
    player(run.world)->TakeDmg(1);
    EXPECT_EQ(player(run.world)->Health, -3);
    EXPECT_EQ(run.world.hookCalls(), (std::vector<std::string>{"Hero0/onTakeDmgFeel"}));
    run.world.stepSeconds(0.5);
    EXPECT_EQ(run.failed, 1);
}

TEST(PlayerState, ADeadPlayerStaysWhereItDiedThroughTheWholeFailureSequence) {
    // Its collider is off, so nothing holds it up: on the ground, mid-jump, at the frame rates players have.
    const struct {
        const char* what;
        bool midJump;
        double dt;
    } cases[] = {{"on the ground", false, 1.0 / 60.0},
                 {"on the ground, 30 fps", false, 1.0 / 30.0},
                 {"mid-jump", true, 1.0 / 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        // Longer than the 4 seconds stepped below, so the level is not reloaded while the position
        // is being compared.
        level.timeToClickOnRevive = 5.f;
        LevelRun run({}, level);
        if (c.midJump) {
            player(run.world)->Jump();
            // Six frames at 60 a second put the hero 0.1 s into the jump, still moving when the
            // damage lands.
            run.world.step(6, c.dt);
        }
        player(run.world)->TakeDmg(1);
        run.world.step(1, c.dt);
        // Measured one frame after the death, so the comparison covers only what happens from then
        // on.
        const Vec3 at = player(run.world)->transform().position();
        run.world.stepSeconds(4.0, c.dt);  // the lose panel is up, the level not yet reloaded
        // Without this, a hero put back by a reload or a revive could be mistaken for one that
        // never moved.
        ASSERT_EQ(player(run.world)->myState, game::playerState::Dead);
        EXPECT_NEAR(player(run.world)->transform().position().y, at.y, 1e-4f);
        EXPECT_NEAR(player(run.world)->transform().position().x, at.x, 1e-4f);
    }
}

TEST(PlayerState, DamageBelowTheHealthOnlyHurts) {
    Hero tough;
    // Health goes 3 - 2 = 1, which only hurts, then 1 - 1 = 0, which already kills.
    tough.health = 3;
    LevelRun run(tough);
    player(run.world)->TakeDmg(2);
    EXPECT_EQ(player(run.world)->Health, 1);
    EXPECT_EQ(player(run.world)->myState, game::playerState::Moving);
    EXPECT_EQ(run.world.hookCalls(), (std::vector<std::string>{"Hero0/onTakeDmgFeel"}));
    player(run.world)->TakeDmg(1);  // exactly 0 kills
    EXPECT_EQ(player(run.world)->myState, game::playerState::Dead);
}

TEST(PlayerState, AWinningPlayerCanStillDie) {
    LevelRun run;
    // Winning stops the body but gives no protection: a hit must still lead to Dead and to one
    // failure event.
    player(run.world)->Win();
    EXPECT_EQ(run.world.hookCount("Hero0/onWinFeel"), 1);
    player(run.world)->TakeDmg(1);
    EXPECT_EQ(player(run.world)->myState, game::playerState::Dead);
    run.world.stepSeconds(0.2);
    EXPECT_EQ(run.failed, 1);
}

TEST(PlayerState, TheReviveRequestChargesOnlyWhileTheWindowIsOpen) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "window open" : "window closed");
        LevelRun run({}, {}, 100);
        player(run.world)->TakeDmg(1);
        // Set by hand after the death, so both runs differ in nothing but the window.
        player(run.world)->canRevive = open;
        player(run.world)->Revive();
        EXPECT_EQ(gm(run.world)->revived, open);
        // A granted revive costs 50 of the stored 100; a refused one leaves the balance alone and
        // plays no removal feedback.
        EXPECT_EQ(player(run.world)->Money, open ? 50 : 100);
        EXPECT_EQ(run.world.hookCount("Hero0/onRemoveMoney"), open ? 1 : 0);
    }
}

TEST(PlayerState, TheReviveCountdownWaitsForTheLosePanel) {
    LevelRun run;
    player(run.world)->TakeDmg(1);
    run.world.stepSeconds(0.5);
    // Half a second after the death the countdown is still at its full 5 seconds, because time is
    // taken off only while CanCount is set.
    EXPECT_FALSE(player(run.world)->CanCount);
    EXPECT_FLOAT_EQ(player(run.world)->timeRevive, 5.f);
    // Stands in for the lose panel, so the test need not wait for it.
    player(run.world)->CanCount = true;
    run.world.stepSeconds(1.0);
    // One second off 5 leaves about 4; the tolerance of 0.02 has room for one frame of about 0.017
    // s at 60 a second. The window is still open, as time remains.
    EXPECT_NEAR(player(run.world)->timeRevive, 4.f, 0.02f);
    EXPECT_TRUE(player(run.world)->canRevive);
}
