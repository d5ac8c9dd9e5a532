// A level's statistics: its time in physics steps, best kept across runs, deaths
// counted, and a revive that continues the run it interrupted.
#include "level/LevelFixture.hpp"
#include "level/LevelStats.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

Level statsLevel() {
    Level level;
    level.extraObjects = R"(
      {"name": "NewBest", "active": false},
      {"name": "RunTime", "components": [{"type": "Text"}]},
      {"name": "Stats", "components": [{"type": "LevelStats", "fields": {"newBest": "NewBest", "runTime": "RunTime"}}]},
      {"name": "Coin A", "components": [{"type": "MoneyScript"}]},
      {"name": "Coin B", "components": [{"type": "MoneyScript"}]},
      {"name": "Coin C", "components": [{"type": "MoneyScript"}]},)";
    return level;
}

struct StatsWorld {
    TestWorld world;
    StatsWorld() {
        addHeroes(world);
        setBuild(world, 3, statsLevel());
    }
    game::LevelStats& stats() { return *world.find("Stats")->getComponent<game::LevelStats>(); }
    int64_t physicsSteps() { return world.runtime().time().physicsStepCount(); }
    bool newBestShown() { return world.find("NewBest")->activeSelf(); }
    std::string runTime() { return world.find("RunTime")->getComponent<Text>()->text(); }
    int stored(const std::string& key) { return world.prefs().getInt(key); }

    // Enters level 1, plays `frames` frames past the freeze, taking `coins` coins, and wins.
    int64_t winAfter(int frames, int coins = 0) {
        EXPECT_TRUE(world.loadBuildScene(1));
        const int64_t before = physicsSteps();  // none run during the start freeze
        passFreeze(world);
        const char* names[] = {"Coin A", "Coin B", "Coin C"};
        for (int i = 0; i < coins; ++i) world.find(names[i])->setActive(false);
        world.step(frames);
        gm(world)->WinPhase();
        world.step(1);
        return physicsSteps() - before - 1;
    }
};

}  // namespace

TEST(LevelStats, TheRunsTimeIsItsPhysicsStepsAndOnlyABetterRunReplacesTheBest) {
    StatsWorld w;
    const struct {
        int frames, coins;
        bool newBest;
        int bestCoins;
    } runs[] = {
        {90, 1, true, 1},    // the first win is always a best
        {150, 3, false, 3},  // slower: the best time stays, the coins record grows
        {45, 0, true, 3},    // faster
        {45, 2, false, 3},   // as fast is not better
    };
    int64_t bestSteps = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE(::testing::Message() << r.frames << " frames");
        const int64_t steps = w.winAfter(r.frames, r.coins);
        EXPECT_EQ(w.stats().steps, steps);  // frame-exact: one count per physics step while moving
        if (r.newBest) bestSteps = steps;
        EXPECT_EQ(w.newBestShown(), r.newBest);
        EXPECT_EQ(w.stored(game::LevelStats::bestStepsKey(1)), bestSteps);
        EXPECT_EQ(w.stored(game::LevelStats::bestCoinsKey(1)), r.bestCoins);
        EXPECT_EQ(w.stored(game::LevelStats::coinsPresentKey(1)), 3);
        EXPECT_EQ(w.runTime(), game::LevelStats::formatSteps(static_cast<int32_t>(steps)));
        w.world.step(30);
        EXPECT_EQ(w.stats().steps, steps);  // the clock stopped at the win
    }
    EXPECT_FALSE(w.world.prefs().hasKey(game::LevelStats::deathsKey(1)));
}

TEST(LevelStats, DeathsAreCountedAndARevivedRunKeepsItsTimeWhileARestartDoesNot) {
    StatsWorld w;
    w.world.prefs().setInt(game::keys::Money, 500);
    ASSERT_TRUE(w.world.loadBuildScene(1));
    passFreeze(w.world);
    w.world.step(60);
    const int32_t beforeDeath = w.stats().steps;
    EXPECT_GT(beforeDeath, 40);
    player(w.world)->TakeDmg(99);
    w.world.stepSeconds(1.5);  // the lose panel is up
    EXPECT_EQ(w.stored(game::LevelStats::deathsKey(1)), 1);
    const int loads = sceneLoads();
    gm(w.world)->ReviveButton();
    while (sceneLoads() == loads) w.world.step(1);  // the reload after a paid revive
    w.world.step(1);                                 // its start steps ran; still frozen
    EXPECT_EQ(w.stats().steps, beforeDeath);  // carried over, not counted while dead
    passFreeze(w.world);
    w.world.step(30);
    EXPECT_GT(w.stats().steps, beforeDeath);

    gm(w.world)->PauseReloadButton();  // RESTART: a new run
    w.world.step(2);
    EXPECT_EQ(w.stats().steps, 0);
    passFreeze(w.world);
    ASSERT_EQ(player(w.world)->myState, game::playerState::Moving);
    player(w.world)->TakeDmg(99);
    w.world.stepSeconds(1.5);
    EXPECT_EQ(w.stored(game::LevelStats::deathsKey(1)), 2);
}

TEST(LevelStats, TimesReadAsMinutesSecondsAndHundredths) {
    const struct {
        int32_t steps;
        const char* text;
    } cases[] = {{0, "0:00.00"}, {1, "0:00.02"}, {50, "0:01.00"}, {3000, "1:00.00"}, {3271, "1:05.42"},
                 {-5, "0:00.00"}, {2147483647, "715827:52.94"}};
    for (const auto& c : cases) EXPECT_EQ(game::LevelStats::formatSteps(c.steps), c.text) << c.steps;
}
