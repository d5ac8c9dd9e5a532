// The menu's start-up, its screens, the map state, the level start and the money labels.
#include "menu/CountingQuarterSdk.hpp"
#include "menu/MenuFixture.hpp"

#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace menufixture;
using platform::Text;
using testsupport::TestWorld;
namespace keys = game::keys;

using Hooks = std::vector<std::string>;

// An empty store is the only input, so each value checked below was written by the menu's start-up
// itself. The second half then relies on the NewMapUnlocked flag that start-up left behind.
TEST(MenuStartUp, TheFirstStartOnAnEmptyStoreWritesTheKeysAndShowsScreenZeroAlone) {
    TestWorld world;
    world.time().setTimeScale(0.f);  // as a paused level leaves it
    ASSERT_TRUE(startMenu(world)) << ::testing::PrintToString(world.loadErrors());

    EXPECT_EQ(world.prefs().getInt(keys::NewMapUnlocked), 1);
    EXPECT_EQ(world.prefs().getInt(keys::Level), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world.prefs().getInt(keys::character(i)), 1) << i;
    EXPECT_FALSE(world.prefs().hasKey(keys::character(3)));
    // Presence is checked apart from the value because the expected value is 0. The two checks
    // after it use hasKey as well: start-up leaves the chosen character and the balance unwritten.
    EXPECT_TRUE(world.prefs().hasKey(keys::LastMenu));
    EXPECT_EQ(world.prefs().getInt(keys::LastMenu), 0);
    EXPECT_FALSE(world.prefs().hasKey(keys::CurrentPlayer));
    EXPECT_FALSE(world.prefs().hasKey(keys::Money));
    EXPECT_EQ(shownScreens(world), "1000");
    // Start-up runs Level - 1 entries of onMapUnlocked, so at Level 1 there are none to run.
    EXPECT_TRUE(hooksStartingWith(world, "Menu/onMapUnlocked").empty());
    EXPECT_EQ(menu(world)->currentCharacter, 0);
    // Both buttons hidden, then the play button shown: character 0 is owned.
    EXPECT_EQ(hooksStartingWith(world, "Canvas/"),
              (Hooks{"Canvas/Play/Disable", "Canvas/Buy/Disable", "Canvas/Play/Enable"}));
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1.f);
    EXPECT_EQ(world.time().targetFrameRate(), 60);
    EXPECT_EQ(world.time().vSyncCount(), 0);
    EXPECT_TRUE(world.errorLines().empty()) << world.errorLines().front();

    // The first map shown plays level 1's opening once.
    world.clearHooks();
    // The opening uses index Level - 1, here 0, and erases NewMapUnlocked once played. With the
    // flag gone and no earlier levels to mark as open, the second call runs no hook at all.
    menu(world)->LoadMapsUnlocked();
    EXPECT_EQ(world.hookCalls(), (Hooks{"Menu/onUnlockLevel/0"}));
    EXPECT_FALSE(world.prefs().hasKey(keys::NewMapUnlocked));
    world.clearHooks();
    menu(world)->LoadMapsUnlocked();
    EXPECT_TRUE(world.hookCalls().empty());
}

// BackingGame decides whether LastMenu is obeyed or reset to 0. Index 9 with four screens matches
// none of them, so every screen is hidden while the stored 9 is kept.
TEST(MenuStartUp, OpensTheRememberedScreenOnlyWhenALevelHandedBack) {
    const struct {
        const char* name;
        bool backing;
        int lastMenu;
        const char* shown;
        int lastMenuAfter;
    } cases[] = {
        {"back from a level", true, 2, "0010", 2},
        {"a plain start forgets the screen", false, 2, "1000", 0},
        {"back to a screen the list lacks", true, 9, "0000", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // The plain start leaves the key absent instead of storing 0, the same state start-up must
        // leave in both cases. A flag that survived would make the next plain start reopen the old
        // screen.
        if (c.backing) world.prefs().setInt(keys::BackingGame, 1);
        world.prefs().setInt(keys::LastMenu, c.lastMenu);
        ASSERT_TRUE(startMenu(world));
        EXPECT_EQ(shownScreens(world), c.shown);
        EXPECT_FALSE(world.prefs().hasKey(keys::BackingGame));
        EXPECT_EQ(world.prefs().getInt(keys::LastMenu), c.lastMenuAfter);
    }
}

// Start-up fills in only what is absent. A stored Level stays, owning Ch1 alone suppresses the
// grant of the first three characters, and a negative balance is shown with its sign.
TEST(MenuStartUp, KeepsWhatTheStoreAlreadyHolds) {
    TestWorld world;
    world.prefs().setInt(keys::Level, 3);
    world.prefs().setInt(keys::character(1), 1);  // Ch0 and Ch2 gone: the grant looks at Ch1 only
    world.prefs().setInt(keys::character(10), 1);
    world.prefs().setInt(keys::CurrentPlayer, 4);
    world.prefs().setInt(keys::Money, -12);
    ASSERT_TRUE(startMenu(world));
    EXPECT_EQ(world.prefs().getInt(keys::Level), 3);
    EXPECT_FALSE(world.prefs().hasKey(keys::character(0)));
    EXPECT_FALSE(world.prefs().hasKey(keys::character(2)));
    EXPECT_EQ(menu(world)->currentCharacter, 4);
    EXPECT_EQ(world.component<Text>("Canvas/MoneyA")->text(), "-12");
    // Character 4 is not owned: the buy button shows with its price.
    EXPECT_EQ(hooksStartingWith(world, "Canvas/"),
              (Hooks{"Canvas/Play/Disable", "Canvas/Buy/Disable", "Canvas/Buy/Enable"}));
    // The label comes from the fixture's price list 0, 0, 0, 100, 250, 500: entry 4 is 250, shown
    // with a dollar sign.
    EXPECT_EQ(world.component<Text>("Canvas/Buy/Label")->text(), "$250");
}

TEST(MenuStartUp, EmptyStoreWithoutCharacterOneGrantsTheFirstThree) {
    // Ch10 present but Ch1 absent: the grant happens.
    TestWorld world;
    // The text "Ch10" begins with "Ch1", so a lookup by prefix would take character 1 as owned and
    // skip the grant. Only an exact key match passes.
    world.prefs().setInt(keys::character(10), 1);
    ASSERT_TRUE(startMenu(world));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(world.prefs().hasKey(keys::character(i))) << i;
}

TEST(MenuMap, LevelFourGivesTheMapThreeOpenedLevelsAndStartsOnlyOpenLevels) {
    TestWorld world;
    world.prefs().setInt(keys::Level, 4);
    ASSERT_TRUE(startMenu(world));
    // Loading the menu already applies the map state, entries 0 to Level - 2, but does not play
    // the opening. That waits for LoadMapsUnlocked.
    EXPECT_EQ(hooksStartingWith(world, "Menu/onMapUnlocked"),
              (Hooks{"Menu/onMapUnlocked/0", "Menu/onMapUnlocked/1", "Menu/onMapUnlocked/2"}));

    world.clearHooks();
    // Order matters in this list: the state of the opened levels comes first, then the opening at
    // index Level - 1 = 3.
    menu(world)->LoadMapsUnlocked();
    EXPECT_EQ(world.hookCalls(),
              (Hooks{"Menu/onMapUnlocked/0", "Menu/onMapUnlocked/1", "Menu/onMapUnlocked/2", "Menu/onUnlockLevel/3"}));
    world.clearHooks();
    menu(world)->LoadMapsUnlocked();  // the opening was played: only the state again
    EXPECT_EQ(world.hookCalls(), (Hooks{"Menu/onMapUnlocked/0", "Menu/onMapUnlocked/1", "Menu/onMapUnlocked/2"}));

    world.clearHooks();
    // Level 5 is above the stored 4, so it is refused. onMapClosed is indexed by the level number
    // itself, not by one less as onUnlockLevel is; the extra frames afterwards would reveal a load
    // requested by mistake.
    menu(world)->StartLevel(5);  // locked
    EXPECT_EQ(world.hookCalls(), (Hooks{"Menu/onMapClosed/5"}));
    world.step(3);
    EXPECT_EQ(world.scene().buildIndex(), 0);

    world.clearHooks();
    // The stored level itself counts as open. The feel hook runs inside the call, while the scene
    // changes only with the next step; the build index equals the level number because the menu
    // holds index 0.
    menu(world)->StartLevel(4);
    EXPECT_EQ(world.hookCalls(), (Hooks{"Menu/loadSceneFeel"}));
    world.step();
    EXPECT_EQ(world.scene().buildIndex(), 4);
    EXPECT_EQ(world.scene().name(), "4");
    EXPECT_EQ(menu(world), nullptr);  // gone with the menu scene
}

TEST(MenuMap, TwoStartsInOneFrameEachPlayTheFeelAndRequestALoad) {
    TestWorld world;
    world.prefs().setInt(keys::Level, 3);
    ASSERT_TRUE(startMenu(world));
    world.clearHooks();
    menu(world)->StartLevel(2);
    menu(world)->StartLevel(3);
    EXPECT_EQ(world.hookCount("Menu/loadSceneFeel"), 2);
    world.step();
    // Which of the two requests wins is left open on purpose; the test requires only that the menu
    // was left.
    EXPECT_NE(world.scene().buildIndex(), 0);
}

TEST(MenuMap, AStartOutsideTheBuildListIsReportedAndTheMenuStays) {
    TestWorld world;
    world.prefs().setInt(keys::Level, 9);
    // Level 9 needs onMapUnlocked entries 0 to 7. With the default five, start-up would log a
    // short-list error of its own.
    ASSERT_TRUE(startMenu(world, MenuSpec{.mapUnlocked = 8}));
    menu(world)->StartLevel(7);  // open by "Level", but the build has six scenes
    world.step(2);
    EXPECT_EQ(world.scene().buildIndex(), 0);
    EXPECT_TRUE(world.logged("cannot load scene 7"));
    EXPECT_TRUE(world.logged("MenuManager: level scene 7 could not be loaded; the menu stays"));
}

// A designer list shorter than the index a step needs: one error line naming the list and
// the index, and the step stops there without reading past the list.
TEST(MenuConfigurationErrors, AShortListLogsOneLineAndStopsThatStep) {
    // Each case makes one list too short for the index its step computes. Level 4 needs
    // onMapUnlocked 0 to 2, so a list of two runs both entries and fails at 2; a stored level 0
    // gives the opening index 0 - 1 = -1.
    const struct {
        const char* name;
        MenuSpec spec;
        int level;                        // stored before the menu starts
        void (*act)(game::MenuManager&);  // null: the start-up itself is looked at
        const char* error;
        Hooks hooks;  // the lists' hooks that ran
    } cases[] = {
        {"start-up's map state",
         MenuSpec{.mapUnlocked = 2},
         4,
         nullptr,
         "MenuManager: onMapUnlocked has no entry 2 (it holds 2)",
         {"Menu/onMapUnlocked/0", "Menu/onMapUnlocked/1"}},
        {"the map's state before the opening",
         MenuSpec{.mapUnlocked = 2},
         4,
         [](game::MenuManager& m) { m.LoadMapsUnlocked(); },
         "MenuManager: onMapUnlocked has no entry 2 (it holds 2)",
         {"Menu/onMapUnlocked/0", "Menu/onMapUnlocked/1"}},
        {"the opening of the newest level",
         MenuSpec{.unlockLevel = 2},
         3,
         [](game::MenuManager& m) { m.LoadMapsUnlocked(); },
         "MenuManager: onUnlockLevel has no entry 2 (it holds 2)",
         {"Menu/onMapUnlocked/0", "Menu/onMapUnlocked/1"}},
        {"a stored level below 1",
         MenuSpec{},
         0,
         [](game::MenuManager& m) { m.LoadMapsUnlocked(); },
         "MenuManager: onUnlockLevel has no entry -1 (it holds 5)",
         {}},
        {"a locked level past the list",
         MenuSpec{.mapClosed = 3},
         1,
         [](game::MenuManager& m) { m.StartLevel(5); },
         "MenuManager: onMapClosed has no entry 5 (it holds 3)",
         {}},
        {"the selection screen",
         MenuSpec{.screens = 1},
         1,
         [](game::MenuManager& m) { m.CharacterSelect(); },
         "MenuManager: menus has no entry 1 (it holds 1)",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        world.prefs().setInt(keys::Level, c.level);
        ASSERT_TRUE(startMenu(world, c.spec));
        // Start-up walks the same map state, so in the second case it has already logged the
        // identical error. Without clearing, the log would hold two lines and the hooks would be
        // doubled.
        if (c.act) {
            world.clearLog();
            world.clearHooks();
            c.act(*menu(world));
        }
        ASSERT_EQ(world.errorLines().size(), 1u) << ::testing::PrintToString(world.errorLines());
        EXPECT_EQ(world.errorLines()[0], c.error);
        Hooks lists;
        // Keeps the indexed lists' hooks and drops the buttons' Canvas hooks, which run during
        // start-up.
        for (const auto& h : world.hookCalls())
            if (h.rfind("Menu/on", 0) == 0) lists.push_back(h);
        EXPECT_EQ(lists, c.hooks);
        // The flag is erased only by an opening that ran, so a failed one leaves it in the store.
        EXPECT_TRUE(world.prefs().hasKey(keys::NewMapUnlocked));  // no opening was played
        world.step();
        EXPECT_EQ(world.scene().buildIndex(), 0);
    }
}

TEST(MenuConfigurationErrors, AShortMapStateAtStartUpStillOpensTheMenu) {
    TestWorld world;
    world.prefs().setInt(keys::Level, 4);
    world.prefs().setInt(keys::BackingGame, 1);
    world.prefs().setInt(keys::LastMenu, 3);
    // An empty list fails at entry 0, yet start-up must go on to show the remembered screen and
    // use up BackingGame.
    ASSERT_TRUE(startMenu(world, MenuSpec{.mapUnlocked = 0}));
    EXPECT_EQ(shownScreens(world), "0001");
    EXPECT_FALSE(world.prefs().hasKey(keys::BackingGame));
}

// Indexes outside the list hide every screen, are stored unclamped and log nothing, unlike
// CharacterSelect, which reports a missing entry.
TEST(MenuScreens, SetMenuShowsOneScreenAndRecordsEvenAnIndexOutsideTheList) {
    const struct {
        int n;
        const char* shown;
    } cases[] = {{0, "1000"}, {3, "0001"}, {4, "0000"}, {-1, "0000"}, {INT_MAX, "0000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        TestWorld world;
        ASSERT_TRUE(startMenu(world));
        menu(world)->setMenu(c.n);
        EXPECT_EQ(shownScreens(world), c.shown);
        EXPECT_EQ(world.prefs().getInt(keys::LastMenu), c.n);
        EXPECT_TRUE(world.errorLines().empty());
    }
}

// The three calls differ in effect: setMenu shows and records, SetinhaMenu only records, and
// CharacterSelect only shows screen 1. Screen 2 therefore stays visible beside it and LastMenu
// keeps 3.
TEST(MenuScreens, SetinhaMenuOnlyRecordsAndCharacterSelectOpensScreenOneOnTop) {
    TestWorld world;
    ASSERT_TRUE(startMenu(world));
    menu(world)->setMenu(2);
    menu(world)->SetinhaMenu(3);
    EXPECT_EQ(shownScreens(world), "0010");
    EXPECT_EQ(world.prefs().getInt(keys::LastMenu), 3);
    menu(world)->CharacterSelect();
    EXPECT_EQ(shownScreens(world), "0110");
    EXPECT_EQ(world.prefs().getInt(keys::LastMenu), 3);
}

// The sum must not wrap: INT_MAX - 5 plus 10 would pass the limit by 5 and stops at INT_MAX, with
// the mirror case at INT_MIN. Balances below zero are allowed.
TEST(MenuMoney, AddMoneySaturatesAtThe32BitLimitsAndEveryLabelShowsTheBalance) {
    const struct {
        int start, amount, expected;
        const char* label;
    } cases[] = {
        {100, -30, 70, "70"},
        {0, 1500, 1500, "1500"},  // no grouping
        {5, -20, -15, "-15"},
        {INT_MAX - 5, 10, INT_MAX, "2147483647"},
        {INT_MIN + 5, -10, INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TestWorld world;
        world.prefs().setInt(keys::Money, c.start);
        ASSERT_TRUE(startMenu(world, MenuSpec{.sdk = true}));
        auto* sdk = world.component<CountingQuarterSdk>("Sdk");
        // Start-up refreshes the account panel too, so the count is taken first. One AddMoney then
        // adds exactly one refresh, although two labels are rewritten.
        const int before = sdk->refreshes;
        menu(world)->AddMoney(c.amount);
        EXPECT_EQ(world.prefs().getInt(keys::Money), c.expected);
        EXPECT_EQ(world.component<Text>("Canvas/MoneyA")->text(), c.label);
        EXPECT_EQ(world.component<Text>("Canvas/MoneyB")->text(), c.label);
        EXPECT_EQ(sdk->refreshes, before + 1);
    }
}

TEST(MenuMoney, TheAccountPanelIsRefreshedWithEveryLabelUpdateAndSkippedWithoutIt) {
    TestWorld world;
    ASSERT_TRUE(startMenu(world, MenuSpec{.sdk = true}));
    auto* sdk = world.component<CountingQuarterSdk>("Sdk");
    EXPECT_EQ(sdk->refreshes, 1);  // start-up
    ASSERT_NE(menu(world)->accountSdk(), nullptr);
    menu(world)->attMoneyTxt();
    EXPECT_EQ(sdk->refreshes, 2);
}

TEST(MenuMoney, WithoutAnAccountComponentTheLabelsStillUpdate) {
    TestWorld world;
    // The default spec has no Sdk object and leaves the sdkApp field out, so accountSdk() is null.
    // Updating the labels must neither need it nor log its absence.
    ASSERT_TRUE(startMenu(world));
    EXPECT_EQ(menu(world)->accountSdk(), nullptr);
    menu(world)->AddMoney(3);
    EXPECT_EQ(world.component<Text>("Canvas/MoneyA")->text(), "3");
    EXPECT_TRUE(world.errorLines().empty());
}
