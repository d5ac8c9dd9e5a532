// The win sequence, the unlock rule and the buttons that leave the level.
#include "level/LevelFixture.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

// The tests call the manager's win and button methods directly, without walking a player to the
// goal or clicking the UI. Preferences, labels and recorded hooks can be read as soon as a call
// returns, while a change of scene is read only after the next step. Starting preferences are set
// before the level loads, and hooks are cleared just before the action, so that only its own
// effects are counted.
TEST(GameManagerWin, TheWinSequenceShowsThePanelWritesTheFlagsAndStopsThePlayer) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 3);
    ASSERT_TRUE(world.loadBuildScene(1));
    passFreeze(world);
    // The two amounts differ so the panel shows which was counted: 7 is the run's money, while 107
    // would mean the loaded amount slipped in.
    player(world)->AddMoney(7, false);
    player(world)->AddMoney(100, true);  // loaded, not collected here

    // It starts as true so that a callback that never runs fails the check below instead of
    // passing it by default.
    bool flagsWrittenBeforeCallbacks = true;
    int winned = 0;
    gm(world)->OnWinned.add([&] {
        ++winned;
        flagsWrittenBeforeCallbacks = world.prefs().hasKey(game::keys::NewMapUnlocked);
    });
    world.clearHooks();
    gm(world)->WinPhase();

    EXPECT_EQ(winned, 1);
    EXPECT_FALSE(flagsWrittenBeforeCallbacks);  // the callbacks come first
    EXPECT_EQ(world.prefs().getInt(game::keys::NewMapUnlocked), 1);
    EXPECT_EQ(world.prefs().getInt(game::keys::BackingGame), 1);
    EXPECT_EQ(world.component<Text>("UI/Win/Caption")->text(), "LEVEL 1 COMPLETED");
    EXPECT_EQ(world.component<Text>("UI/Win/Count")->text(), "7");
    EXPECT_TRUE(world.find("UI/Win")->activeSelf());
    EXPECT_EQ(player(world)->myState, game::playerState::Winning);
    // The whole list is compared, so the order matters as well: the manager's hook fires before
    // the player's, and nothing else fires.
    EXPECT_EQ(world.hookCalls(), (std::vector<std::string>{"GameManager/WinGame", "Hero0/onWinFeel"}));
    // Winning does not freeze time.
    EXPECT_FLOAT_EQ(world.runtime().time().timeScale(), 1.f);
}

TEST(GameManagerWin, TheUnlockRuleOpensOneMoreLevelAndNeverPassesTheLastBuildIndex) {
    // Six scenes: the menu and levels 1 to 5. -1 leaves "Level" absent. A second win
    // of the same level applies the rule again: from "Level" = the won level it
    // changes nothing more, from below it rises once more.
    const struct {
        // With "Level" absent, winning level 1 stores 1. That equals the won level, so the second
        // win raises it to 2. With 3 stored, winning level 2 changes nothing, since 3 is already
        // past it. With 5 stored, winning level 5 stays at 5, the last build index.
        int level, won, expected, afterSecondWin;
    } cases[] = {{3, 3, 4, 4}, {3, 2, 3, 3}, {5, 5, 5, 5}, {4, 5, 5, 5},
                 {-1, 1, 1, 2}, {0, 4, 1, 2}, {2, 4, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Level " << c.level << ", won " << c.won);
        TestWorld world;
        addHeroes(world);
        setBuild(world, 6);
        if (c.level >= 0) world.prefs().setInt(game::keys::Level, c.level);
        ASSERT_TRUE(world.loadBuildScene(c.won));
        world.step();
        gm(world)->WinPhase();
        EXPECT_EQ(world.prefs().getInt(game::keys::Level), c.expected);
        // The second win comes from the same manager with no reload, so the rule must read the
        // value the first win stored.
        gm(world)->WinPhase();
        EXPECT_EQ(world.prefs().getInt(game::keys::Level), c.afterSecondWin);
    }
}

TEST(GameManagerWin, NextLevelLoadsTheFollowingSceneAndCountsThePress) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 6);
    ASSERT_TRUE(world.loadBuildScene(2));
    world.step();
    world.clearHooks();
    gm(world)->NextSceneButton();
    EXPECT_EQ(world.hookCount("GameManager/nextSceneButtonFeel"), 1);
    world.step();
    EXPECT_EQ(world.scene().buildIndex(), 3);
    // This preference counts presses and is not a build index: it holds 1 although scene 3 is now
    // loaded.
    EXPECT_EQ(world.prefs().getInt(game::keys::CurrentScene), 1);
}

TEST(GameManagerWin, NextLevelAfterTheLastLevelDrawsAnyBuildIndex) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 6);
    std::multiset<int> drawn;
    // If the six indices are equally likely, one given index is missed by all 120 draws with a
    // chance of (5/6)^120, roughly 3 in 10 billion, so the test does not fail by bad luck.
    const int presses = 120;
    for (int i = 0; i < presses; ++i) {
        // Each draw may land in any scene, so the last level is loaded again before every press.
        ASSERT_TRUE(world.loadBuildScene(5));
        world.step();
        gm(world)->NextSceneButton();
        world.step();
        drawn.insert(world.scene().buildIndex());
    }
    for (int index = 0; index < 6; ++index) EXPECT_GT(drawn.count(index), 0u) << "index " << index << " never drawn";
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(presses));  // and nothing outside 0..5
    EXPECT_EQ(*drawn.rbegin(), 5);
    EXPECT_EQ(world.prefs().getInt(game::keys::CurrentScene), presses);
}

TEST(GameManagerWin, TheCountOfNextLevelPressesSaturatesInsteadOfWrapping) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 3);
    // One more press would overflow a 32-bit signed count, so it has to stay at the maximum.
    world.prefs().setInt(game::keys::CurrentScene, std::numeric_limits<int32_t>::max());
    ASSERT_TRUE(world.loadBuildScene(1));
    world.step();
    gm(world)->NextSceneButton();
    EXPECT_EQ(world.prefs().getInt(game::keys::CurrentScene), std::numeric_limits<int32_t>::max());
}

TEST(GameManagerWin, MenuButtonsLoadSceneZeroAndQuitAsksTheMenuToReopenItsPage) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "QuitGame" : "ContinueButton");
        TestWorld world;
        addHeroes(world);
        setBuild(world, 3);
        ASSERT_TRUE(world.loadBuildScene(2));
        world.step();
        quit ? gm(world)->QuitGame() : gm(world)->ContinueButton();
        world.step();
        EXPECT_EQ(world.scene().buildIndex(), 0);
        // One comparison covers both passes: quitting must leave the key, and continuing must
        // leave none.
        EXPECT_EQ(world.prefs().hasKey(game::keys::BackingGame), quit);
    }
}

TEST(GameManagerWin, PiranhasAddedByTheManagerJoinTheBalanceButNotTheRunsCount) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 2);
    // A balance that is not zero tells adding from overwriting: 5 + 20 gives 25 in the player, in
    // the preferences and on the label.
    world.prefs().setInt(game::keys::Money, 5);
    ASSERT_TRUE(world.loadBuildScene(1));
    world.step();
    world.clearHooks();
    gm(world)->addPiranha(20);
    EXPECT_EQ(player(world)->Money, 25);
    EXPECT_EQ(world.prefs().getInt(game::keys::Money), 25);
    EXPECT_EQ(world.component<Text>("UI/HUD/Money")->text(), "$25");
    EXPECT_EQ(player(world)->ThisMapMoney, 0);
    EXPECT_EQ(world.hookCount("Hero0/onAddMoney"), 0);
}
