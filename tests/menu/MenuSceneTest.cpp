// The shipped menu scene as data and as a player presses it: the map covers every level of
// the build list, the shop's characters match the levels' characters with prices that one to
// three level runs pay, and the locked-level, purchase and loading feedback shows.
#include "hazards/MoneyScript.hpp"
#include "level/GameManager.hpp"
#include "menu/MenuManager.hpp"
#include "menu/charactersmenu.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include "core/PrefsKeys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::Button;
using testsupport::TestWorld;
namespace keys = game::keys;

namespace {

// Loads the real build list and scenes into a TestWorld, then checks the menu both as data and by
// pressing its buttons. Tests that begin in the menu go through startShippedMenu, while those
// about a level's own buttons load the build list and then the level directly. Presses usually go
// through the press helper, which also steps one frame, so their effects can be read straight
// after. Stored preferences must be set before the scene is loaded if the first screen is to
// reflect them.
void useShippedBuild(TestWorld& world) {
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
}

// Returns a bool so that the caller can stop with ASSERT_TRUE. ADD_FAILURE records the load errors
// because a gtest ASSERT cannot be used in a function that returns a value.
bool startShippedMenu(TestWorld& world) {
    useShippedBuild(world);
    if (!world.loadBuildScene(0)) {
        ADD_FAILURE() << ::testing::PrintToString(world.loadErrors());
        return false;
    }
    world.step();
    return true;
}

// A missing button ends only this helper, not the calling test, which goes on with its next line
// and a failure already recorded.
void press(TestWorld& world, const std::string& path) {
    Button* b = world.component<Button>(path);
    ASSERT_NE(b, nullptr) << path;
    EXPECT_TRUE(b->press()) << path;
    world.step();
}

// Asks for the whole chain of parents to be active, so a button in a closed panel is not shown. A
// path that does not exist also gives false.
bool shown(const TestWorld& world, const std::string& path) {
    const platform::SceneObject* o = world.find(path);
    return o && o->activeInHierarchy();
}

}  // namespace

TEST(ShippedMenu, TheMapHasANodeAndEveryHookForEachLevelOfTheBuildList) {
    TestWorld world;
    ASSERT_TRUE(startShippedMenu(world));
    const game::MenuManager* m = game::MenuManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    const int scenes = world.runtime().sceneCount();
    ASSERT_GE(scenes, 4);
    // The three lists are indexed from different starting points. With six scenes the last level
    // is 5, which uses entries 5, 4 and 3, so the lists need at least 6, 5 and 4 entries.
    EXPECT_GE(static_cast<int>(m->onMapClosed.size()), scenes);        // by scene index
    EXPECT_GE(static_cast<int>(m->onUnlockLevel.size()), scenes - 1);  // "Level" - 1 up to the last level
    EXPECT_GE(static_cast<int>(m->onMapUnlocked.size()), scenes - 2);  // up to "Level" - 2
    for (int level = 1; level < scenes; ++level) {
        SCOPED_TRACE(level);
        const Button* node = world.component<Button>("Canvas/Map/Nodes/Level " + std::to_string(level));
        ASSERT_NE(node, nullptr);
        // Counting catches a node wired twice or not at all, and the argument check catches one
        // wired to another level.
        int starts = 0;
        for (const auto& c : node->onClick.calls())
            if (c.methodName == "MenuManager.StartLevel") {
                ++starts;
                EXPECT_EQ(c.arg.i, level);
            }
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(m->onUnlockLevel[static_cast<std::size_t>(level - 1)].empty());
        if (level > 1) {
            EXPECT_FALSE(m->onMapClosed[static_cast<std::size_t>(level)].empty());
        }
    }
    EXPECT_EQ(m->menus.size(), 4u);
    EXPECT_TRUE(world.find("Canvas/Options/Language Area"));
    EXPECT_TRUE(world.find("Canvas/Options/Sound Area"));
}

TEST(ShippedMenu, TheShopSellsTheLevelsCharactersAtRisingPricesThatOneToThreeRunsPay) {
    TestWorld world;
    ASSERT_TRUE(startShippedMenu(world));
    const game::MenuManager* m = game::MenuManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    // A copy, because the loop over the levels replaces the menu scene, and the prices are still
    // needed afterwards. The manager pointer is not used again once that loop begins.
    const std::vector<int32_t> prices = m->characterPrices;
    ASSERT_GE(m->characters.size(), 6u);
    ASSERT_EQ(prices.size(), m->characters.size());
    for (std::size_t i = 0; i < m->characters.size(); ++i) {
        ASSERT_TRUE(m->characters[i]) << i;
        EXPECT_EQ(m->characters[i]->myIndex, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(prices[i], 0) << i;
    // Starts at 4 so that the first pair compared is 4 and 3. Together with the check that price 3
    // is above zero, this makes every character after the three free ones cost something.
    for (std::size_t i = 4; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]) << i;

    // The coins each level holds, and the characters each level can spawn.
    std::vector<int> coins;
    for (int level = 1; level < world.runtime().sceneCount(); ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(world.loadBuildScene(level));
        int sum = 0;
        for (const game::MoneyScript* c : world.scene().findObjectsOfType<game::MoneyScript>(true))
            sum += c->moneyToAdd;
        coins.push_back(sum);
        ASSERT_NE(game::GameManager::Instance(world.runtime()), nullptr);
        EXPECT_EQ(game::GameManager::Instance(world.runtime())->playerFabs.size(), prices.size());
    }
    // If the poorest level held 10 coins and the richest 20, character 3 could cost 1 to 10 and
    // the last character 21 to 60.
    const int poorest = *std::min_element(coins.begin(), coins.end());
    const int richest = *std::max_element(coins.begin(), coins.end());
    EXPECT_GT(prices[3], 0);
    EXPECT_LE(prices[3], poorest);          // one run of any level
    EXPECT_LE(prices.back(), 3 * richest);  // three runs at most
    EXPECT_GT(prices.back(), richest);      // but more than one
}

TEST(ShippedMenu, ALockedNodeAnswersWithItsFeedbackAndAnOpenNodeShowsTheLoadingScreen) {
    TestWorld world;
    ASSERT_TRUE(startShippedMenu(world));
    press(world, "Canvas/Title/Buttons/Play");
    ASSERT_TRUE(shown(world, "Canvas/Map"));
    EXPECT_EQ(world.prefs().getInt(keys::LastMenu), 2);

    press(world, "Canvas/Map/Nodes/Level 3");
    EXPECT_TRUE(shown(world, "Canvas/Locked Toast"));
    EXPECT_EQ(world.scene().buildIndex(), 0);
    world.stepSeconds(2.0);
    EXPECT_FALSE(shown(world, "Canvas/Locked Toast"));

    EXPECT_FALSE(shown(world, "Canvas/Loading"));
    // Pressed directly, without the helper's step: the loading screen has to be seen before the
    // next frame, which replaces the menu with the level.
    world.component<Button>("Canvas/Map/Nodes/Level 1")->press();
    EXPECT_TRUE(shown(world, "Canvas/Loading"));
    world.step();
    EXPECT_EQ(world.scene().buildIndex(), 1);
}

TEST(ShippedMenu, TheShopShowsThePriceAndAnswersARefusedAndADonePurchase) {
    // Character 3 costs 10, so 0 coins are refused and stay 0, while 25 leave 15. The other
    // expectations follow from bought or its opposite.
    const struct {
        int money;
        bool bought;
        const char* toast;
        const char* label;
    } cases[] = {{0, false, "Canvas/Poor Toast", "0"}, {25, true, "Canvas/Bought Toast", "15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        TestWorld world;
        world.prefs().setInt(keys::Money, c.money);
        ASSERT_TRUE(startShippedMenu(world));
        press(world, "Canvas/Title/Buttons/Characters");
        // Three presses go from character 0 to character 3, the first one with a price.
        for (int i = 0; i < 3; ++i) press(world, "Canvas/CharacterSelect/Next");
        ASSERT_TRUE(shown(world, "Canvas/CharacterSelect/Panels/Dash"));
        EXPECT_TRUE(shown(world, "Canvas/CharacterSelect/Panels/Dash/Lock"));
        EXPECT_EQ(world.component<platform::Text>("Canvas/CharacterSelect/Buy/Label")->text(), "$10");
        EXPECT_FALSE(shown(world, "Canvas/CharacterSelect/Play"));

        press(world, "Canvas/CharacterSelect/Buy");
        EXPECT_TRUE(shown(world, c.toast));
        EXPECT_EQ(world.prefs().hasKey(keys::character(3)), c.bought);
        EXPECT_EQ(shown(world, "Canvas/CharacterSelect/Play"), c.bought);
        EXPECT_EQ(shown(world, "Canvas/CharacterSelect/Buy"), !c.bought);
        EXPECT_EQ(shown(world, "Canvas/CharacterSelect/Panels/Dash/Lock"), !c.bought);
        EXPECT_EQ(world.component<platform::Text>("Canvas/CharacterSelect/Money/Amount")->text(), c.label);
        EXPECT_EQ(world.component<platform::Text>("Canvas/Title/Money/Amount")->text(), c.label);
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(world.errorLines().empty()) << world.errorLines().front();
    }
}

TEST(ShippedMenu, EveryLevelsMenuButtonsReturnToTheScreenTheLevelWasStartedFrom) {
    for (const char* panel : {"Win", "Pause"}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", " << panel << " panel");
            TestWorld world;
            useShippedBuild(world);
            world.prefs().setInt(keys::Level, 3);
            // Stands in for the press on Play in the title, which stores this same value when it
            // opens the map.
            world.prefs().setInt(keys::LastMenu, 2);  // started from the map
            ASSERT_TRUE(world.loadBuildScene(level));
            world.stepSeconds(0.8);
            const std::string next = "Controls Dialog/Dialog Canvas/Panel/Next";
            // Closes the controls dialog page by page, since it may cover the start of a level.
            // Where there is none the loop does not run, and the limit of ten keeps a dialog that
            // never closes from hanging the test.
            for (int i = 0; i < 10 && shown(world, next); ++i) press(world, next);
            // The win is triggered by a direct call, while the pause goes through its button and
            // freezes time. The menu button must therefore work at time scale 0 and leave the
            // scale at 1 for the menu.
            if (std::string(panel) == "Win") {
                ASSERT_NE(game::GameManager::Instance(world.runtime()), nullptr);
                game::GameManager::Instance(world.runtime())->WinPhase();
                world.step();
            } else {
                press(world, "Canvas/HUD/PauseButton");
                EXPECT_FLOAT_EQ(world.time().timeScale(), 0.f);
            }
            press(world, std::string("Canvas/") + panel + "/MenuButton");
            world.step();  // the menu starts before its first frame
            ASSERT_EQ(world.scene().buildIndex(), 0);
            EXPECT_TRUE(shown(world, "Canvas/Map"));
            EXPECT_FALSE(shown(world, "Canvas/Title"));
            EXPECT_FALSE(world.prefs().hasKey(keys::BackingGame));
            EXPECT_FLOAT_EQ(world.time().timeScale(), 1.f);
        }
    }
}

TEST(ShippedMenu, TheLinksOpenTheConfiguredPagesThroughTheLauncherAndQuitAsksToQuit) {
    namespace fs = std::filesystem;
    TestWorld world;
    ASSERT_TRUE(startShippedMenu(world));
    const fs::path launcher = world.folder() / "launcher.sh";
    const fs::path seen = world.folder() / "seen.txt";
    // The script appends its first argument as a line to the seen file, so the addresses can be
    // read back without opening a browser. It needs the execute permission set below before it can
    // be launched.
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << seen.string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);
    // The launcher is a setting outside the world, so it would carry over into later tests if it
    // were not put back.
    const std::string previous = platform::urlLauncher();
    platform::setUrlLauncher(launcher.string());
    game::MenuManager* m = game::MenuManager::Instance(world.runtime());
    ASSERT_NE(m, nullptr);
    // Copied before the address is overwritten below, as the final comparison needs the configured
    // one.
    const std::string social = m->instagramUrl, privacy = m->privacyPolicyUrl;
    press(world, "Canvas/Title/Links/Social");
    platform::waitForUrlLaunchers();  // each launcher appends on its own: one at a time keeps the order
    press(world, "Canvas/Title/Links/Privacy");
    // A page address that is not a web page never reaches the launcher.
    m->instagramUrl = "file:///etc/passwd";
    m->InstagramButton();
    platform::waitForUrlLaunchers();
    platform::setUrlLauncher(previous);
    std::stringstream text;
    text << std::ifstream(seen).rdbuf();
    // An exact match on two lines shows both the order and that the file address was not passed
    // on. The refusal appears instead as the single error line checked next.
    EXPECT_EQ(text.str(), social + "\n" + privacy + "\n");
    EXPECT_EQ(world.errorLines().size(), 1u);

    EXPECT_FALSE(world.runtime().quitRequested());
    press(world, "Canvas/Title/Links/Quit");
    EXPECT_TRUE(world.runtime().quitRequested());
}
