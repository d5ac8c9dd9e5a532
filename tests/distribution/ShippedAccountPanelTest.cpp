// The shipped menu's account panel (Canvas/Title/Account, the SDKAPP the menu refreshes):
// every edition's build profile hides it, and hidden it is silent; switched on, as an
// edition that kept it would leave it, it signs in from the keys and shows the account's
// 64-bit balance. The store page's and the panel's words come in all seven languages.
#include "distribution/EditionFixture.hpp"
#include "distribution/SDKAPP.hpp"
#include "menu/MenuManager.hpp"
#include "menu/MenuTestSupport.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/services/AccountHost.hpp"
#include "platform/services/AccountSimulator.hpp"
#include "platform/services/StorefrontHost.hpp"
#include "platform/services/StorefrontSimulator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::Edition;
constexpr const char* kPanel = "Canvas/Title/Account";

class ShippedPanel {
public:
    explicit ShippedPanel(platform::AccountConfig config = {}) {
        world.runtime().addInputSource(&keys);
        auto a = std::make_unique<platform::AccountSimulator>(config);
        account = a.get();
        world.runtime().service<platform::AccountHost>().install(std::move(a));
    }
    std::string text(const std::string& path) {
        const auto* t = world.component<platform::Text>(path);
        return t ? t->text() : "(no label " + path + ")";
    }

    menutest::KeyTap keys;  // outlives the world that polls it
    testsupport::TestWorld world;
    platform::AccountSimulator* account = nullptr;
};

class ShippedAccountPanel : public ::testing::TestWithParam<Edition> {};

TEST_P(ShippedAccountPanel, IsTheMenusPanelAndStaysHiddenAndSilentInEveryEdition) {
    ShippedPanel p;
    ASSERT_TRUE(editionfixture::loadShipped(p.world, GetParam(), 0));
    auto* panel = p.world.component<Thornvale::QuartersSDK::SDKAPP>(kPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(game::MenuManager::Instance(p.world.runtime())->accountSdk(), panel);
    EXPECT_FALSE(p.world.find(kPanel)->activeInHierarchy());
    p.world.clearLog();
    game::MenuManager::Instance(p.world.runtime())->AddMoney(7);  // refreshes the labels, then the panel
    p.world.input().setAxis("Vertical", 1.f);    // the panel's row is passed over
    p.world.step(5);
    EXPECT_TRUE(p.world.logLines().empty()) << ::testing::PrintToString(p.world.logLines());
    EXPECT_FALSE(p.account->initialized());
    EXPECT_EQ(p.text(std::string(kPanel) + "/Logged In/Balance"), "-");
}

INSTANTIATE_TEST_SUITE_P(Editions, ShippedAccountPanel, ::testing::ValuesIn(game::kAllEditions),
                         editionfixture::editionCaseName);

TEST(ShippedAccountPanelShown, SignsInFromTheKeysAndShowsTheSixtyFourBitBalance) {
    platform::AccountConfig c;
    c.userName = "mira";
    c.balance = 9000000000;  // past 32 bits
    ShippedPanel p(c);
    ASSERT_TRUE(editionfixture::loadShipped(p.world, Edition::Android, 0));
    p.world.find(kPanel)->setActive(true);
    p.world.step(3);
    EXPECT_TRUE(p.world.logged("Quarters SDK initialization complete"));
    EXPECT_TRUE(p.world.find(std::string(kPanel) + "/Sign In")->activeInHierarchy());
    p.world.input().setAxis("Vertical", 1.f);  // up from PLAY to the panel's row
    p.world.step();
    p.world.input().setAxis("Vertical", 0.f);
    EXPECT_TRUE(p.world.logged("Moveu para cima: Sign In"));
    p.keys.tap(platform::KeyCode::kReturn);
    p.world.step(6);  // the press, the sign-in answer, then the user data
    EXPECT_FALSE(p.world.find(std::string(kPanel) + "/Sign In")->activeSelf());
    EXPECT_TRUE(p.world.find(std::string(kPanel) + "/Logged In")->activeInHierarchy());
    EXPECT_EQ(p.text(std::string(kPanel) + "/Logged In/Name"), "mira");
    EXPECT_EQ(p.text(std::string(kPanel) + "/Logged In/Balance"), "9000000000");
    // The game's money is another balance: a money change asks the account again, and it answers the same.
    game::MenuManager::Instance(p.world.runtime())->AddMoney(5);
    p.world.step(3);
    EXPECT_EQ(p.text(std::string(kPanel) + "/Logged In/Balance"), "9000000000");
    EXPECT_EQ(p.text("Canvas/Title/Money/Amount"), "5");
}

// Every word of the store page and of the panel, in each language: the table's text (never
// the key, never the English one in another language), and Russian in a face with Cyrillic.
TEST(ShippedStoreAndPanelTexts, AreTranslatedInEverySevenLanguages) {
    struct Case {
        const char* language;
        const char* heading;
        const char* exchange10;
        const char* signIn;
    };
    const Case cases[] = {
        {"English", "REWARDS STORE", "10 CREDITS", "SIGN IN"},
        {"French", "BOUTIQUE BONUS", "10 CRÉDITS", "CONNEXION"},
        {"German", "PRÄMIEN-SHOP", "10 CREDITS", "ANMELDEN"},
        {"Italian", "NEGOZIO PREMI", "10 CREDITI", "ACCEDI"},
        {"Spanish", "TIENDA DE PREMIOS", "10 CRÉDITOS", "ENTRAR"},
        {"PT_BR", "LOJA DE PRÊMIOS", "10 CRÉDITOS", "ENTRAR"},
        {"Russian", "МАГАЗИН НАГРАД", "10 КРЕДИТОВ", "ВОЙТИ"},
    };
    const std::string page = "Canvas/Storefront/Page/Panel/";
    std::string english[6];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ShippedPanel p;
        platform::StorefrontConfig store;
        store.pageLoadFrames = 1000;  // still loading while the labels are read
        p.world.runtime().service<platform::StorefrontHost>().install(
            std::make_unique<platform::StorefrontSimulator>(store));
        p.world.prefs().setString("Language", c.language);
        ASSERT_TRUE(editionfixture::loadShipped(p.world, Edition::Android, 0));
        p.world.find(kPanel)->setActive(true);
        p.world.find("Canvas/Storefront/Page")->setActive(true);
        p.world.find(std::string(kPanel) + "/Logged In")->setActive(true);
        p.world.step(2);
        EXPECT_EQ(p.text(page + "Heading"), c.heading);
        EXPECT_EQ(p.text(page + "Exchange 10/Label"), c.exchange10);
        EXPECT_EQ(p.text(std::string(kPanel) + "/Sign In/Label"), c.signIn);
        const std::string others[6] = {p.text("Canvas/Storefront/Store Button/Label"),
                                       p.text(page + "Close/Label"),
                                       p.text(page + "Status"),
                                       p.text(page + "Balance"),
                                       p.text(std::string(kPanel) + "/Label"),
                                       p.text(std::string(kPanel) + "/Logged In/Caption")};
        for (int i = 0; i < 6; ++i) {
            EXPECT_FALSE(others[i].empty()) << i;
            EXPECT_FALSE(others[i].starts_with("store.") || others[i].starts_with("account.")) << others[i];
            EXPECT_FALSE(others[i].starts_with("menu.")) << others[i];
            if (std::string(c.language) == "English") {
                english[i] = others[i];
            } else if (i != 4 || std::string(c.language) != "Italian") {  // "ACCOUNT" is Italian too
                EXPECT_NE(others[i], english[i]) << i;
            }
        }
        EXPECT_NE(p.text(page + "Balance").find("500"), std::string::npos);
        // A refusal is worded in the language too (the store is still loading).
        const std::string loading = p.text(page + "Status");
        p.world.component<platform::Button>(page + "Exchange 10")->click();
        p.world.step();
        const std::string refused = p.text(page + "Status");
        EXPECT_NE(refused, loading);
        EXPECT_FALSE(refused.empty() || refused.starts_with("store.")) << refused;
        if (std::string(c.language) != "English") {
            EXPECT_NE(refused, "the store is still loading");
        }
        const bool russian = std::string(c.language) == "Russian";
        for (const char* label : {"Canvas/Storefront/Store Button/Label", "Canvas/Title/Account/Sign In/Label"})
            EXPECT_EQ(p.world.component<platform::Text>(label)->font(), russian ? "Comfortaa-Bold" : "Quicksand-Bold")
                << label;
    }
}

}  // namespace
