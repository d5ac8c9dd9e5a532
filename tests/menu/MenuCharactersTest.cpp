// Character selection and purchase: the arrows' wrap, the play and buy buttons, buying,
// choosing and restoring, and the panels' own reaction.
#include "menu/MenuFixture.hpp"

#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace menufixture;
using platform::Text;
using testsupport::TestWorld;
namespace keys = game::keys;

using Hooks = std::vector<std::string>;

namespace {

// These tests drive the menu manager through its public calls and check that the active panel, the
// visible button and the stored preferences stay in step. Preferences are seeded before startMenu,
// because the manager takes its starting character from them. The world records the designer's
// hooks in call order as path and name, so a test usually clears the record just before the call
// it examines and then compares the list, which catches a missing, extra or reordered reaction.
// Panels act too: activating one makes its character the current one.
bool panelShown(const TestWorld& world, int i) { return world.find("Panels/P" + std::to_string(i))->activeSelf(); }

}  // namespace

// The wrap is not a modulo: any step past an end lands on the opposite end. With 5 characters, 3 +
// 3 gives 0 where a modulo gives 1, and 1 - 3 gives 4 where a modulo gives 3.
TEST(MenuCharacters, TheArrowsWrapAtBothEndsWithoutCarryingTheExcess) {
    const struct {
        int count, from, n, expected;
    } cases[] = {
        {3, 2, 1, 0},                                                        // past the end: the first
        {5, 0, -1, 4},                                                       // before the start: the last
        {5, 3, 3, 0},                                                        // from the second-to-last, +3 is 0, not 1
        {5, 1, -3, 4},      {5, 1, 2, 3}, {6, 4, 1, 5}, {6, 0, INT_MIN, 5},  // no overflow on the way
        {6, 5, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " characters, from " << c.from << " by " << c.n);
        TestWorld world;
        MenuSpec spec;
        spec.characters = c.count;
        // One price per character, so that no missing entry is logged whichever character the step
        // lands on.
        spec.prices.assign(static_cast<std::size_t>(c.count), 0);
        world.prefs().setInt(keys::CurrentPlayer, c.from);
        ASSERT_TRUE(startMenu(world, spec));
        // One other panel and then the starting character's are up (a panel shown
        // makes its character the current one, so the starting one goes last).
        const int other = (c.from + 1) % c.count == c.expected ? (c.from + 2) % c.count : (c.from + 1) % c.count;
        // The extra panel must be neither the start nor the target, or its TurnOff could not be
        // told apart. With 3 characters going from 2 to 0, the next index is 0, the target, so 1
        // is taken instead.
        world.find("Panels/P" + std::to_string(other))->setActive(true);
        world.find("Panels/P" + std::to_string(c.from))->setActive(true);
        ASSERT_EQ(menu(world)->currentCharacter, c.from);
        world.clearHooks();
        menu(world)->setCharacter(c.n);
        EXPECT_EQ(menu(world)->currentCharacter, c.expected);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(panelShown(world, i), i == c.expected) << "panel " << i;
        // Only the panels that were up were told to go.
        Hooks turnedOff = hooksStartingWith(world, "Panels/");
        // Showing the target panel fires its own owned or locked hook, so everything but the
        // TurnOff calls is filtered out.
        std::erase_if(turnedOff, [](const std::string& h) { return h.find("/TurnOff") == std::string::npos; });
        Hooks expected;
        for (int i = 0; i < c.count; ++i)
            if (i != c.expected && (i == c.from || i == other))
                expected.push_back("Panels/P" + std::to_string(i) + "/TurnOff");
        // The expected list is built by rising index, so this also pins the order in which the
        // panels are told to go.
        EXPECT_EQ(turnedOff, expected);
    }
}

TEST(MenuCharacters, APanelShownMakesItsCharacterCurrentAndPresentsItOwnedOrLocked) {
    TestWorld world;
    ASSERT_TRUE(startMenu(world));
    world.clearHooks();
    world.find("Panels/P4")->setActive(true);
    EXPECT_EQ(menu(world)->currentCharacter, 4);
    // P4 is still active here, and the list below has no TurnOff: showing a panel directly changes
    // the current character but does not dismiss the other panel.
    world.find("Panels/P1")->setActive(true);
    EXPECT_EQ(menu(world)->currentCharacter, 1);
    EXPECT_EQ(world.hookCalls(), (Hooks{"Panels/P4/ImLocked", "Panels/P1/ImUnlocked"}));
}

TEST(MenuCharacters, APanelShownWithoutAMenuManagerIsReported) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "Bare", "objects": [
        {"name": "P", "active": false, "components": [{"type": "charactersmenu", "fields": {"myIndex": 2}}]}]})"));
    // The panel starts inactive, so this activation is the moment it looks for a manager. It then
    // reports the problem and presents itself neither as owned nor as locked.
    world.find("P")->setActive(true);
    ASSERT_EQ(world.errorLines().size(), 1u);
    EXPECT_EQ(world.errorLines()[0], "charactersmenu: panel \"P\" was shown while no MenuManager exists");
    EXPECT_EQ(world.hookCount("P/ImUnlocked") + world.hookCount("P/ImLocked"), 0);
}

TEST(MenuCharacters, TheButtonsShowPlayForAnOwnedCharacterAndBuyWithItsPlainPriceOtherwise) {
    const struct {
        int price;
        const char* label;
    } cases[] = {{150, "$150"}, {1500, "$1500"}, {0, "$0"}, {INT_MAX, "$2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        TestWorld world;
        MenuSpec spec;
        // The label is a dollar sign and the bare digits, without grouping. A price of 0 still
        // shows the buy button, because being free does not make a character owned.
        spec.prices[3] = c.price;
        ASSERT_TRUE(startMenu(world, spec));
        world.clearHooks();
        menu(world)->setCharacter(3);
        // Both buttons are disabled before one is enabled, so Play and Buy are not offered
        // together during the change.
        EXPECT_EQ(hooksStartingWith(world, "Canvas/"),
                  (Hooks{"Canvas/Play/Disable", "Canvas/Buy/Disable", "Canvas/Buy/Enable"}));
        EXPECT_EQ(world.component<Text>("Canvas/Buy/Label")->text(), c.label);
        EXPECT_TRUE(world.find("Canvas/Buy")->activeSelf());
        EXPECT_FALSE(world.find("Canvas/Play")->activeSelf());
        world.clearHooks();
        // One step back from 3 reaches 2, which is owned, so the same sequence now ends with Play.
        menu(world)->setCharacter(-1);
        EXPECT_EQ(hooksStartingWith(world, "Canvas/"),
                  (Hooks{"Canvas/Play/Disable", "Canvas/Buy/Disable", "Canvas/Play/Enable"}));
    }
}

TEST(MenuCharacters, APriceListShorterThanTheCharactersLogsAndStops) {
    TestWorld world;
    MenuSpec spec;
    spec.prices = {0, 0, 0, 100};  // characters 4 and 5 have no price
    // Plenty of money, so the missing price is the one thing that can stop the purchase below.
    world.prefs().setInt(keys::Money, 1000);
    ASSERT_TRUE(startMenu(world, spec));
    menu(world)->setCharacter(4);
    ASSERT_EQ(world.errorLines().size(), 1u);
    EXPECT_EQ(world.errorLines()[0], "MenuManager: characterPrices has no entry 4 (it holds 4)");
    // The placeholder replaces the label's text, so a price from another character cannot stay on
    // screen.
    EXPECT_EQ(world.component<Text>("Canvas/Buy/Label")->text(), "?");
    world.clearLog();
    world.clearHooks();
    // The price is looked up before anything is changed: no money is taken, no ownership is
    // stored, and not even the cantBuyCharacter hook fires.
    menu(world)->BuyCharacterButton();
    ASSERT_EQ(world.errorLines().size(), 1u);
    EXPECT_EQ(world.errorLines()[0], "MenuManager: characterPrices has no entry 4 (it holds 4)");
    EXPECT_EQ(world.prefs().getInt(keys::Money), 1000);
    EXPECT_FALSE(world.prefs().hasKey(keys::character(4)));
    EXPECT_TRUE(world.hookCalls().empty());
}

// The comparison includes equality: 150 buys at a price of 150 and leaves 0, while 149 is refused
// and stays 149.
TEST(MenuCharacters, APurchaseNeedsTheWholePriceAndTakesExactlyIt) {
    const struct {
        const char* name;
        int money, price;
        bool bought;
        int moneyAfter;
    } cases[] = {
        {"exactly the price", 150, 150, true, 0},
        {"one below", 149, 150, false, 149},
        {"price 0 with nothing", 0, 0, true, 0},
        {"plenty", INT_MAX, 500, true, INT_MAX - 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        MenuSpec spec;
        spec.prices[3] = c.price;
        world.prefs().setInt(keys::Money, c.money);
        ASSERT_TRUE(startMenu(world, spec));
        menu(world)->setCharacter(3);
        world.clearHooks();
        menu(world)->BuyCharacterButton();
        EXPECT_EQ(world.prefs().getInt(keys::Money), c.moneyAfter);
        EXPECT_EQ(world.prefs().hasKey(keys::character(3)), c.bought);
        // The money text follows the purchase at once, without a step of the world in between.
        EXPECT_EQ(world.component<Text>("Canvas/MoneyA")->text(), std::to_string(c.bought ? c.moneyAfter : c.money));
        const Hooks feedback =
            c.bought ? Hooks{"Panels/P3/GetBought", "Menu/buyCharacter"} : Hooks{"Menu/cantBuyCharacter"};
        // The order matters here: the panel's own GetBought comes before the menu's buyCharacter.
        // A refusal fires the menu's hook alone.
        EXPECT_EQ(world.hookCalls(), feedback);
        // The buttons are the designer's hooks' business here: no re-evaluation.
        EXPECT_TRUE(hooksStartingWith(world, "Canvas/").empty());
    }
}

TEST(MenuCharacters, ASecondPressOnABoughtCharacterDoesNotChargeAgain) {
    TestWorld world;
    world.prefs().setInt(keys::Money, 400);
    ASSERT_TRUE(startMenu(world));
    menu(world)->setCharacter(3);  // price 100
    menu(world)->BuyCharacterButton();
    world.clearHooks();
    menu(world)->BuyCharacterButton();
    // 400 - 100 leaves 300; a second charge would leave 200. The repeated press is also silent,
    // with neither the bought nor the refused hook.
    EXPECT_EQ(world.prefs().getInt(keys::Money), 300);
    EXPECT_TRUE(world.hookCalls().empty());
}

TEST(MenuCharacters, PlayChoosesAnOwnedCharacterAndReturnsToTheRememberedScreen) {
    const struct {
        const char* name;
        int character;
        int lastMenu;  // -1: setLastMenu never called
        bool chosen;
        // One digit per screen, 1 for shown: "0010" means that the screen with index 2 is up.
        const char* shown;
    } cases[] = {
        {"without setLastMenu", 2, -1, true, "1000"},
        {"after setLastMenu(2)", 1, 2, true, "0010"},
        {"a locked character", 4, 2, false, "0100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        ASSERT_TRUE(startMenu(world));
        // Called before setMenu(1) on purpose: the remembered screen has to survive opening the
        // character screen, since PlayButton goes back to it.
        if (c.lastMenu >= 0) menu(world)->setLastMenu(c.lastMenu);
        menu(world)->setMenu(1);
        menu(world)->setCharacter(c.character);
        world.clearHooks();
        menu(world)->PlayButton();
        EXPECT_EQ(shownScreens(world), c.shown);
        if (c.chosen) {
            EXPECT_EQ(world.prefs().getInt(keys::CurrentPlayer), c.character);
            // Playing stores the screen returned to, which is 0 when none was remembered.
            EXPECT_EQ(world.prefs().getInt(keys::LastMenu), c.lastMenu < 0 ? 0 : c.lastMenu);
            EXPECT_EQ(world.hookCalls(), (Hooks{"Panels/P" + std::to_string(c.character) + "/GetSelectedn"}));
        } else {
            EXPECT_FALSE(world.prefs().hasKey(keys::CurrentPlayer));
            // A locked character leaves the player on screen 1, so the stored screen is still 1
            // and the remembered 2 is not applied.
            EXPECT_EQ(world.prefs().getInt(keys::LastMenu), 1);
            EXPECT_TRUE(world.hookCalls().empty());
        }
    }
}

TEST(MenuCharacters, EnteringShowsThePanelAndAfterAFifthOfASecondItsButton) {
    const struct {
        int character;
        const char* button;
    } cases[] = {{1, "Canvas/Play"}, {5, "Canvas/Buy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        TestWorld world;
        world.prefs().setInt(keys::CurrentPlayer, c.character);
        ASSERT_TRUE(startMenu(world));
        const std::string panel = "Panels/P" + std::to_string(c.character);
        world.clearHooks();
        menu(world)->EnterCharacterSelect();
        EXPECT_TRUE(world.find(panel)->activeSelf());
        // Entering fires the panel's hook alone; the button follows after the delay.
        EXPECT_EQ(world.hookCalls(), (Hooks{panel + (c.character < 3 ? "/ImUnlocked" : "/ImLocked")}));
        world.stepSeconds(0.2);
        EXPECT_TRUE(hooksStartingWith(world, "Canvas/").empty());
        // Together the two steps bracket the delay: nothing has happened after 0.2 s, and the
        // button is enabled by 0.25 s.
        world.stepSeconds(0.05);
        EXPECT_EQ(hooksStartingWith(world, "Canvas/"), (Hooks{std::string(c.button) + "/Enable"}));

        world.clearHooks();
        menu(world)->QuitCharacterSelect();
        // Leaving undoes both parts, the panel first and then the button that was enabled for this
        // character.
        EXPECT_EQ(world.hookCalls(), (Hooks{panel + "/TurnOff", std::string(c.button) + "/Disable"}));
        EXPECT_FALSE(world.find(panel)->activeSelf());
    }
}

TEST(MenuCharacters, TheEnterDelayRunsOnScaledTime) {
    TestWorld world;
    ASSERT_TRUE(startMenu(world));
    world.time().setTimeScale(0.f);
    world.clearHooks();
    menu(world)->EnterCharacterSelect();
    // A full second of frames passes at time scale 0 without using up the delay, which then runs
    // out within 0.25 s once the scale is 1 again.
    world.stepSeconds(1.0);
    EXPECT_TRUE(hooksStartingWith(world, "Canvas/").empty());
    world.time().setTimeScale(1.f);
    world.stepSeconds(0.25);
    EXPECT_EQ(hooksStartingWith(world, "Canvas/"), (Hooks{"Canvas/Play/Enable"}));
}

TEST(MenuCharacters, RestoreRevokesTheBoughtCharactersAndTheChoiceButKeepsTheFirstThree) {
    TestWorld world;
    // Seven keys for a menu of six: key 6 shows that the restore stops at the end of the menu's
    // own list.
    for (int i = 0; i < 7; ++i) world.prefs().setInt(keys::character(i), 1);
    world.prefs().setInt(keys::CurrentPlayer, 5);
    ASSERT_TRUE(startMenu(world));  // six characters
    world.clearHooks();
    menu(world)->RestorePurchase();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(world.prefs().hasKey(keys::character(i))) << i;
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(world.prefs().hasKey(keys::character(i))) << i;
    EXPECT_TRUE(world.prefs().hasKey(keys::character(6)));  // beyond the list: not the menu's
    EXPECT_FALSE(world.prefs().hasKey(keys::CurrentPlayer));
    EXPECT_TRUE(world.hookCalls().empty());  // nothing on screen is refreshed
}

TEST(MenuCharacters, OperationsOnACharacterWithoutAPanelLogAndStop) {
    TestWorld world;
    world.prefs().setInt(keys::CurrentPlayer, 7);
    // Character 7 is marked as owned, so PlayButton cannot be stopped by the lock and has to meet
    // the missing panel.
    world.prefs().setInt(keys::character(7), 1);
    ASSERT_TRUE(startMenu(world));
    // The three operations share one rule: an index outside the list gives one error line and no
    // hooks. Log and hooks are cleared on every round so that each operation is judged alone.
    for (auto op : {&game::MenuManager::EnterCharacterSelect, &game::MenuManager::QuitCharacterSelect,
                    &game::MenuManager::PlayButton}) {
        world.clearLog();
        world.clearHooks();
        (menu(world)->*op)();
        ASSERT_EQ(world.errorLines().size(), 1u);
        EXPECT_EQ(world.errorLines()[0], "MenuManager: characters has no entry 7 (it holds 6)");
        EXPECT_TRUE(world.hookCalls().empty());
    }
    // The stored choice is neither clamped to the list nor erased.
    EXPECT_EQ(world.prefs().getInt(keys::CurrentPlayer), 7);
}
