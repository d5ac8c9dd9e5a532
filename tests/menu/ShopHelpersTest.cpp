// The shop's exit button and the currency-exchange button.
#include "menu/BuyButton.hpp"
#include "menu/ExitButtonShop.hpp"
#include "menu/MenuFixture.hpp"

#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace menufixture;
using testsupport::TestWorld;
using Hooks = std::vector<std::string>;

namespace {

// The hook lists have no targets: the test reads the calls the world records, written as object
// name, slash, field name. Selection starts switched off, so finding it on later shows that the
// exit switched it on.
const char* kExitScene = R"({"name": "Shop", "objects": [
  {"name": "Selection", "active": false},
  {"name": "Exit", "components": [{"type": "ExitButtonShop", "fields": {
    "shopOutMainMenu": [], "shopOutSelectionChar": [], "mainMenuIn": [], "SelectionCharIn": "Selection"}}]}]})";

}  // namespace

// Each case replays its OnEnterShop arguments in order and then leaves the shop once. 1 selects
// SelectionChar and 0 goes back to MainMenu, while 5 and -1 after a 1 keep SelectionChar. The
// empty case shows that MainMenu is the starting type, and a lone 2 leaves it there.
TEST(ExitButtonShop, GoesBackWhereTheShopWasOpenedFromAndIgnoresUnknownTypes) {
    const struct {
        std::vector<int> entered;
        game::ShopType type;
        Hooks way;
        bool selectionShown;
    } cases[] = {
        {{}, game::ShopType::MainMenu, {"Exit/shopOutMainMenu", "Exit/mainMenuIn"}, false},
        {{1}, game::ShopType::SelectionChar, {"Exit/shopOutSelectionChar"}, true},
        {{1, 5}, game::ShopType::SelectionChar, {"Exit/shopOutSelectionChar"}, true},
        {{1, -1}, game::ShopType::SelectionChar, {"Exit/shopOutSelectionChar"}, true},
        {{1, 0}, game::ShopType::MainMenu, {"Exit/shopOutMainMenu", "Exit/mainMenuIn"}, false},
        {{2}, game::ShopType::MainMenu, {"Exit/shopOutMainMenu", "Exit/mainMenuIn"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.entered));
        TestWorld world;
        ASSERT_TRUE(world.load(kExitScene)) << ::testing::PrintToString(world.loadErrors());
        auto* exit = world.component<game::ExitButtonShop>("Exit");
        for (int t : c.entered) exit->OnEnterShop(t);
        EXPECT_EQ(exit->_type, c.type);
        // Drops whatever was recorded while entering, so the comparison below sees the hooks of
        // the exit alone, in their order.
        world.clearHooks();
        exit->OnExitShop();
        EXPECT_EQ(world.hookCalls(), c.way);
        EXPECT_EQ(world.find("Selection")->activeSelf(), c.selectionShown);
    }
}

// The amount is price times ratio, added for a deposit and subtracted for a withdrawal: 100 - 3 *
// 10 = 70. Product and sum have to be worked out wider than 32 bits and then held to the int
// range, so INT_MAX - 3 plus 10 ends at INT_MAX instead of wrapping. The sign of the ratio counts
// too: depositing 2 * -10 takes 50 down to 30.
TEST(BuyButton, ASuccessfulTransferMovesPriceTimesRatioAndRefreshesTheLabels) {
    const struct {
        const char* name;
        const char* type;
        int price, ratio, money, expected;
    } cases[] = {
        {"withdraw", "Withdraw", 3, 10, 100, 70},
        {"deposit", "Deposit", 3, 10, 100, 130},
        {"buy leaves the balance", "BuyQ", 3, 10, 100, 100},
        {"a product past 32 bits", "Deposit", INT_MAX, 10, 0, INT_MAX},
        {"a deposit to the top", "Deposit", 1, 10, INT_MAX - 3, INT_MAX},
        {"a withdrawal to the bottom", "Withdraw", INT_MAX, INT_MAX, 0, INT_MIN},
        {"a negative ratio withdraws", "Deposit", 2, -10, 50, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // The starting balance is stored before the menu starts, so the menu and the transfer both
        // work from c.money.
        world.prefs().setInt(game::keys::Money, c.money);
        ASSERT_TRUE(startMenu(world));
        // startMenu has already set up the scene, so the button is added to it from a template
        // whose fields change with the case.
        world.addTemplate("Exchange", nlohmann::json{{"name", "Exchange"},
                                                     {"object",
                                                      {{"name", "Exchange"},
                                                       {"components",
                                                        {{{"type", "BuyButton"},
                                                          {"fields",
                                                           {{"transationName", "coins"},
                                                            {"myType", c.type},
                                                            {"price", c.price},
                                                            {"convertionRatio", c.ratio}}}}}}}}}
                                          .dump());
        platform::SceneObject* o = world.runtime().instantiate("Exchange", {});
        ASSERT_NE(o, nullptr);
        // Cleared after the button exists, so that the one line expected below can only come from
        // the transfer.
        world.clearLog();
        o->getComponent<game::BuyButton>()->OnTransferSuccessful();
        EXPECT_EQ(world.prefs().getInt(game::keys::Money), c.expected);
        EXPECT_EQ(world.logLines(), (std::vector<std::string>{"transition"}));
        // No frame is stepped between the transfer and this check: the label is rewritten inside
        // the call itself.
        EXPECT_EQ(world.component<platform::Text>("Canvas/MoneyA")->text(), std::to_string(c.expected));
    }
}

// The scene leaves convertionRatio out, so the value read here is the component's own default.
// Failure, tap and success then run on the same button, with the balance checked after the last.
TEST(BuyButton, TheRatioDefaultsToTenAndAFailedTransferLogsItsErrorThenErro) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "Shop", "objects": [
      {"name": "B", "components": [{"type": "BuyButton", "fields": {"myType": "Deposit", "price": 4}}]}]})"));
    auto* b = world.component<game::BuyButton>("B");
    EXPECT_EQ(b->convertionRatio, 10);
    b->OnTransferFailed("network down");
    EXPECT_EQ(world.errorLines(), (std::vector<std::string>{"network down", "erro"}));
    world.clearLog();
    // A tap by itself writes nothing to the log.
    b->ButtonTapped();
    EXPECT_TRUE(world.logLines().empty());
    // Without a menu the balance still moves; the missing labels are reported.
    b->OnTransferSuccessful();
    // 4 * 10 on top of an empty balance. The exact 40 also shows that neither the failed transfer
    // nor the tap moved any money.
    EXPECT_EQ(world.prefs().getInt(game::keys::Money), 40);
    EXPECT_EQ(world.logLines(),
              (std::vector<std::string>{"transition", "BuyButton: no MenuManager to refresh the money labels"}));
}
