// The failure sequence and the two revives: what is shown when, what is
// charged, and which reload happens (exactly one).
#include "level/LevelFixture.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Unscaled time keeps running while the time scale is 0, so the limit of stepUntil also ends a
// wait in stopped time.
double now(TestWorld& world) { return world.runtime().time().unscaledTime(); }

// Steps until `done` holds (at most `limit` seconds); the time it first held.
template <class F>
double stepUntil(TestWorld& world, F done, double limit = 20.0) {
    const double end = now(world) + limit;
    while (!done() && now(world) < end) world.step(1, kDt);
    // A wait that runs out returns the time too, with no failure of its own; callers notice
    // through the time or count they check next.
    return now(world);
}

bool losePanelShown(TestWorld& world) {
    SceneObject* lose = world.find("UI/Lose");
    return lose && lose->activeSelf();
}

// Plays build scene 1 up to the fatal blow and leaves the rest to the test: waitForPanel() steps
// to the lose panel, reloads() counts the scene loads since the blow.
struct DyingRun {
    TestWorld world;
    int loadsAtStart = 0;
    double panelShownAt = 0;

    // A level whose player dies once the start freeze is over.
    explicit DyingRun(Level level = {}, int storedMoney = 0) {
        // The balance is stored before the scene loads so that the player starts with it. The load
        // count and the hooks are reset after the level's own start, so that only what the death
        // causes is counted.
        addHeroes(world);
        setBuild(world, 3, level);
        if (storedMoney) world.prefs().setInt(game::keys::Money, storedMoney);
        EXPECT_TRUE(world.loadBuildScene(1));
        passFreeze(world, kDt);
        loadsAtStart = sceneLoads();
        world.clearHooks();
        player(world)->TakeDmg(99);
    }
    int reloads() const { return sceneLoads() - loadsAtStart; }
    void waitForPanel() { panelShownAt = stepUntil(world, [&] { return losePanelShown(world); }); }
};

}  // namespace

TEST(GameManagerFail, WithoutAReviveTheLevelRestartsFromTheMarkerAfterTheWindowAndSixTenths) {
    Level level;
    level.delaysToApearRevive = 1.0f;
    level.timeToClickOnRevive = 2.0f;
    DyingRun run(level);
    const double diedAt = now(run.world);
    int failed = 0;
    // The blow fell in DyingRun's constructor, yet a listener added now still counts one call: the
    // failure is announced while the test steps, not inside TakeDmg.
    gm(run.world)->OnFailed.add([&] { ++failed; });
    run.waitForPanel();
    EXPECT_NEAR(run.panelShownAt - diedAt, 1.0, 2 * kDt);  // one physics step, then the delay
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(player(run.world)->CanCount);
    EXPECT_EQ(run.world.hookCount("GameManager/LoseGame"), 1);

    const double reloadedAt = stepUntil(run.world, [&] { return run.reloads() > 0; });
    EXPECT_NEAR(reloadedAt - run.panelShownAt, 2.0 + 0.6, 2 * kDt);
    EXPECT_EQ(run.world.hookCount("GameManager/reloadButtonFeel"), 1);
    EXPECT_EQ(run.world.find("Hero0")->transform().position(), (Vec3{0, 0.5f, 0}));
    EXPECT_FALSE(losePanelShown(run.world));
    // Longer than the 2.6 s between panel and reload, so a second reload from the same failure
    // would show.
    run.world.stepSeconds(4.0, kDt);
    EXPECT_EQ(run.reloads(), 1);
}

// A revive costs 50: 40 is refused and left alone, 50 goes down to 0. Once five seconds have
// passed since the panel, the press still brings the reload but the balance stays at 50.
TEST(GameManagerFail, APaidReviveDependsOnTheBalanceAndOnTheReviveWindow) {
    const struct Case {
        const char* what;
        int money;
        double pressAfterPanel;  // seconds
        bool granted;            // reload at the checkpoint one second later
        int moneyAfter;
    } cases[] = {
        {"too little money", 40, 0.5, false, 40},
        {"exactly enough", 50, 0.5, true, 0},
        {"after the window closed", 50, 5.2, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        // The latest press comes at 5.2 s and its reload at 6.2 s, both before these 8 s are up,
        // so any reload seen belongs to the revive.
        level.timeToClickOnRevive = 8.f;  // longer than the revive window
        DyingRun run(level, c.money);
        run.waitForPanel();
        run.world.stepSeconds(c.pressAfterPanel, kDt);
        EXPECT_EQ(player(run.world)->canRevive, c.pressAfterPanel < 5.0);
        EXPECT_EQ(run.world.find("UI/HUD")->activeSelf(), c.pressAfterPanel < 5.0);
        // A checkpoint touched during the run decides where the revive lands.
        run.world.prefs().setFloat(game::keys::CheckpointX, 6.f);
        run.world.prefs().setFloat(game::keys::CheckpointY, 0.5f);
        run.world.clearHooks();
        const double pressedAt = now(run.world);
        gm(run.world)->ReviveButton();

        EXPECT_EQ(player(run.world)->Money, c.moneyAfter);
        EXPECT_EQ(run.world.prefs().getInt(game::keys::Money), c.moneyAfter);
        EXPECT_EQ(run.world.hookCount("GameManager/onDontBuyRevive"), c.granted ? 0 : 1);
        EXPECT_EQ(run.world.hookCount("GameManager/onBuyRevive"), c.granted ? 1 : 0);
        EXPECT_EQ(run.world.prefs().hasKey(game::keys::Revived), c.granted);
        if (!c.granted) {
            run.world.stepSeconds(1.5, kDt);
            EXPECT_EQ(run.reloads(), 0);
            continue;
        }
        const double reloadedAt = stepUntil(run.world, [&] { return run.reloads() > 0; });
        EXPECT_NEAR(reloadedAt - pressedAt, 1.0, 2 * kDt);
        EXPECT_EQ(run.world.find("Hero0")->transform().position(), (Vec3{6, 0.5f, 0}));
        EXPECT_EQ(run.world.hookCount("GameManager/reloadButtonFeel"), 0);
    }
}

TEST(GameManagerFail, ARevivePaidInTheWindowHidesTheLosePanelAndLeavesTheReloadToTheRevive) {
    // The window ends 0.5 s after the panel, before the revive's 1 s reload: the
    // failure sequence then only clears the mark and starts no reload of its own.
    for (float window : {0.5f, 3.f}) {
        SCOPED_TRACE(window);
        Level level;
        level.timeToClickOnRevive = window;
        DyingRun run(level, 80);
        run.waitForPanel();
        gm(run.world)->ReviveButton();
        EXPECT_TRUE(gm(run.world)->revived);
        EXPECT_FALSE(losePanelShown(run.world));
        EXPECT_EQ(player(run.world)->Money, 30);
        // 0.7 s lies between the short window's end at 0.5 s and the reload at 1 s: revived is
        // already false for the window of 0.5 and still true for 3.
        run.world.stepSeconds(0.7, kDt);
        EXPECT_EQ(gm(run.world)->revived, window > 0.7f);  // cleared once the window ended
        run.world.stepSeconds(4.0, kDt);
        EXPECT_EQ(run.reloads(), 1);
        EXPECT_EQ(run.world.hookCount("GameManager/reloadButtonFeel"), 0);
        EXPECT_FALSE(run.world.prefs().hasKey(game::keys::Revived));  // the reloaded level consumed it
    }
}

// A balance of 10 would not pay for a revive and canRevive is already false at 5.2 s, so a reload
// here shows that AdRevive() is held back by neither.
TEST(GameManagerFail, AnAdvertReviveTakesNoMoneyAndIgnoresTheWindow) {
    Level level;
    level.timeToClickOnRevive = 8.f;
    DyingRun run(level, 10);
    run.waitForPanel();
    run.world.stepSeconds(5.2, kDt);
    ASSERT_FALSE(player(run.world)->canRevive);
    run.world.prefs().setFloat(game::keys::CheckpointX, -2.f);
    run.world.clearHooks();
    const double pressedAt = now(run.world);
    gm(run.world)->AdRevive();
    EXPECT_TRUE(gm(run.world)->revived);
    EXPECT_FALSE(losePanelShown(run.world));
    EXPECT_EQ(run.world.hookCount("GameManager/onBuyRevive"), 1);
    EXPECT_EQ(run.world.prefs().getInt(game::keys::Revived), 1);
    EXPECT_EQ(player(run.world)->Money, 10);
    const double reloadedAt = stepUntil(run.world, [&] { return run.reloads() > 0; });
    EXPECT_NEAR(reloadedAt - pressedAt, 1.0, 2 * kDt);
    // Only CheckpointX was stored, so only x is compared.
    EXPECT_EQ(run.world.find("Hero0")->transform().position().x, -2.f);
    run.world.step();
    EXPECT_EQ(player(run.world)->Money, 10);  // the new player loaded the untouched balance
}

// Five seconds empty the dial: 2.5 s leave 0.5. The 3 s at time scale 0 would bring the total to
// 5.5 s if real time counted, yet the dial must stay at 0.5; another 2.6 s make 5.1 s and close
// the window.
TEST(GameManagerFail, TheReviveDialEmptiesOverFiveSecondsOfScaledTime) {
    Level level;
    level.timeToClickOnRevive = 8.f;
    DyingRun run(level);
    run.waitForPanel();
    auto* dial = run.world.component<Image>("UI/Lose/Dial");
    run.world.stepSeconds(2.5, kDt);
    EXPECT_NEAR(dial->fillAmount(), 0.5f, 0.01f);
    gm(run.world)->SetTimeScale(0);
    run.world.stepSeconds(3.0, kDt);
    EXPECT_NEAR(dial->fillAmount(), 0.5f, 0.01f);  // the countdown stands still
    EXPECT_TRUE(player(run.world)->canRevive);
    gm(run.world)->SetTimeScale(1);
    run.world.stepSeconds(2.6, kDt);
    EXPECT_FALSE(player(run.world)->canRevive);
    EXPECT_FALSE(run.world.find("UI/HUD")->activeSelf());
    EXPECT_NEAR(dial->fillAmount(), 0.f, 0.01f);
}

// Build index 2 is loaded to show that the button reloads the current level, not the first. One
// step is enough, where the failure sequence waits 0.6 s and calls reloadButtonFeel.
TEST(GameManagerFail, PauseReloadRestartsAtOnceWithoutFeedbackOrTimeScaleChange) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 3);
    ASSERT_TRUE(world.loadBuildScene(2));
    passFreeze(world);
    gm(world)->pauseGame();
    const int before = sceneLoads();
    world.clearHooks();
    gm(world)->PauseReloadButton();
    world.step();
    EXPECT_EQ(sceneLoads(), before + 1);
    EXPECT_EQ(world.scene().buildIndex(), 2);
    EXPECT_EQ(world.hookCount("GameManager/reloadButtonFeel"), 0);
    EXPECT_FLOAT_EQ(world.runtime().time().timeScale(), 0.f);  // the new level's freeze sets it
}
