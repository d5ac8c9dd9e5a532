// The account panel: its balance labels, its log lines, and silence where it is hidden.
#include "distribution/SDKAPP.hpp"
#include "menu/MenuFixture.hpp"
#include "platform/services/AccountHost.hpp"
#include "platform/services/AccountSimulator.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using nlohmann::json;
using Thornvale::QuartersSDK::SDKAPP;

// Builds the JSON of one text object. The doubled braces matter: a list of name and value pairs
// becomes a JSON object, and a list of such objects becomes the components array. The text starts
// as "-", which the tests read as "never written".
json label(const std::string& name) {
    return {{"name", name},
            {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"fields", {{"text", "-"}}}}}}};
}

// A menu whose sdkApp is an SDKAPP panel with two balance labels, one name label, and the
// sign-in and signed-in screens; `active` false hides the panel as the editions do.
std::string panelMenu(bool active, bool withMoneyLabels = true) {
    menufixture::MenuSpec spec;
    json menu = json::parse(menufixture::menuScene(spec));
    // The sdkApp field is set on the first component of the Menu object, so this relies on the
    // fixture listing the menu's manager first.
    for (json& o : menu["objects"])
        if (o["name"] == "Menu") o["components"][0]["fields"]["sdkApp"] = "Canvas/Account";
    // Braced lists of plain strings become arrays, so both label fields hold lists of paths. The
    // case without labels spells out json::array(), since an empty json{} would be null and not an
    // empty list.
    json fields = {{"userAccountNameTxts", {"Canvas/Account/Name"}},
                   {"quarterMoneyTxts",
                    withMoneyLabels ? json{"Canvas/Account/BalanceA", "Canvas/Account/BalanceB"} : json::array()},
                   {"logInUI", "Canvas/Account/LogIn"},
                   {"loggedInUI", "Canvas/Account/LoggedIn"}};
    // The LoggedIn screen starts inactive and LogIn starts active, so a sign-in has to switch both
    // before the tests can see the signed-in state.
    json panel = {{"name", "Account"},
                  {"active", active},
                  {"components", {{{"type", "RectTransform"}}, {{"type", "SDKAPP"}, {"fields", fields}}}},
                  {"children",
                   {label("Name"),
                    label("BalanceA"),
                    label("BalanceB"),
                    {{"name", "LogIn"}},
                    {{"name", "LoggedIn"}, {"active", false}}}}};
    // Hanging the panel under Canvas is what makes the Canvas/Account paths used above resolve.
    for (json& o : menu["objects"])
        if (o["name"] == "Canvas") o["children"].push_back(panel);
    return menu.dump();
}

// A test world with the panel's menu and, on request, a simulated account service. Construct it
// first, then call load(); the other helpers look objects up by path in the loaded scene.
class PanelWorld {
public:
    // The service is installed before a scene is loaded, so it is already there when the panel
    // starts. The host takes ownership of the simulator, and the raw pointer is taken before the
    // move because the unique_ptr is empty afterwards.
    explicit PanelWorld(bool withService, platform::AccountConfig config = {}) {
        if (!withService) return;
        auto s = std::make_unique<platform::AccountSimulator>(config);
        account = s.get();
        world.runtime().service<platform::AccountHost>().install(std::move(s));
    }
    // On a failed load the world's load errors go into the test report and false is returned, so
    // callers wrap this in ASSERT_TRUE. On success one frame has already run when it returns.
    bool load(bool active, bool withMoneyLabels = true) {
        if (!world.load(panelMenu(active, withMoneyLabels))) {
            ADD_FAILURE() << ::testing::PrintToString(world.loadErrors());
            return false;
        }
        world.step();
        return true;
    }
    SDKAPP* panel() { return world.component<SDKAPP>("Canvas/Account"); }
    std::string text(const std::string& path) { return world.component<platform::Text>(path)->text(); }
    // Returns the matching log lines in log order. A line matches when the text occurs at any
    // position in it.
    std::vector<std::string> infosStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& l : world.logLines())
            if (l.find(prefix) != std::string::npos) out.push_back(l);
        return out;
    }

    testsupport::TestWorld world;
    // Owned by the AccountHost in world. Stays null when no service was asked for, so only tests
    // that pass true may use it.
    platform::AccountSimulator* account = nullptr;
};

TEST(SDKAPP, OnSucessMoneyWritesTheDecimalBalanceIntoEveryLabelInOrder) {
    struct Case {
        int64_t s;
        const char* text;
    };
    // The values cover zero, a negative number, both ends of the 64-bit range, and 5000000000,
    // which would be cut short if it passed through 32 bits. A new world for each case puts the
    // labels back to "-".
    for (const Case& c : {Case{0, "0"}, Case{-42, "-42"}, Case{INT64_MAX, "9223372036854775807"},
                          Case{INT64_MIN, "-9223372036854775808"}, Case{5000000000, "5000000000"}}) {
        PanelWorld w(false);
        ASSERT_TRUE(w.load(true));
        w.panel()->OnSucessMoney(c.s);
        EXPECT_EQ(w.text("Canvas/Account/BalanceA"), c.text);
        EXPECT_EQ(w.text("Canvas/Account/BalanceB"), c.text);
        EXPECT_EQ(w.text("Canvas/Account/Name"), "-");  // only the balance labels
    }
}

TEST(SDKAPP, OnSucessMoneyWithNoLabelsChangesNothing) {
    PanelWorld w(false);
    // The label objects are still in the scene; only the panel's list of them is empty, so their
    // texts can show that nothing was written.
    ASSERT_TRUE(w.load(true, false));
    w.panel()->OnSucessMoney(0);
    EXPECT_EQ(w.text("Canvas/Account/BalanceA"), "-");
    EXPECT_EQ(w.text("Canvas/Account/BalanceB"), "-");
}

TEST(SDKAPP, TheServiceResultsGoToTheLogWithTheirTexts) {
    PanelWorld w(false);
    ASSERT_TRUE(w.load(true));
    // Lines from loading are dropped so that the whole log can be compared below, which checks the
    // order and that nothing else was written.
    w.world.clearLog();
    w.panel()->Init();
    w.panel()->InitError("no network");
    w.panel()->OnSignInError("refused");
    EXPECT_EQ(w.world.logLines(), (std::vector<std::string>{"Quarters SDK initialization complete",
                                                            "Quarters SDK initialization error no network",
                                                            "Quarters SDK signIn error refused"}));
    // The two failures are written as ordinary log lines, not as errors.
    EXPECT_TRUE(w.world.errorLines().empty());
}

TEST(SDKAPP, HiddenPanelGetsNoEffectAndNoLogLineFromTheMenusRefreshes) {
    // A working service is installed, so the silence must come from the hidden panel and not from
    // a missing account.
    PanelWorld w(true);
    ASSERT_TRUE(w.load(false));
    w.world.step(5);
    // Confirms that the menu does hold this panel although it is inactive; without that link the
    // checks below would pass for the wrong reason.
    ASSERT_EQ(game::MenuManager::Instance(w.world.runtime())->accountSdk(), w.panel());
    w.world.clearLog();
    for (int i = 0; i < 3; ++i) {
        game::MenuManager::Instance(w.world.runtime())->AddMoney(10);
        w.world.step(3);
    }
    EXPECT_EQ(w.text("Canvas/Account/BalanceA"), "-");
    EXPECT_EQ(w.text("Canvas/Account/Name"), "-");
    EXPECT_TRUE(w.world.logLines().empty()) << ::testing::PrintToString(w.world.logLines());
    EXPECT_TRUE(w.world.errorLines().empty());
    // Not even initialization was asked of the service.
    EXPECT_FALSE(w.account->initialized());
}

TEST(SDKAPP, ShownPanelInitializesSignsInAndShowsTheSixtyFourBitBalance) {
    platform::AccountConfig c;
    c.userName = "mira";
    // Above the 32-bit range, so a narrowed balance would show up as a different number in the
    // labels.
    c.balance = 9000000000;
    PanelWorld w(true, c);
    ASSERT_TRUE(w.load(true));
    w.world.step(3);
    EXPECT_EQ(w.infosStartingWith("Quarters SDK"), std::vector<std::string>{"Quarters SDK initialization complete"});
    EXPECT_EQ(w.text("Canvas/Account/BalanceA"), "-");  // not signed in: the menu's refresh asks nothing
    w.panel()->SignIn();
    w.world.step(3);
    EXPECT_FALSE(w.world.find("Canvas/Account/LogIn")->activeSelf());
    EXPECT_TRUE(w.world.find("Canvas/Account/LoggedIn")->activeSelf());
    EXPECT_EQ(w.text("Canvas/Account/Name"), "mira");
    EXPECT_EQ(w.text("Canvas/Account/BalanceA"), "9000000000");
    EXPECT_EQ(w.text("Canvas/Account/BalanceB"), "9000000000");
    // The game's money is a different balance.
    game::MenuManager::Instance(w.world.runtime())->AddMoney(10);
    w.world.step(3);
    // The game's money started at 0 and reads 10 after AddMoney, while the account balance keeps
    // its value.
    EXPECT_EQ(w.text("Canvas/MoneyA"), "10");
    EXPECT_EQ(w.text("Canvas/Account/BalanceA"), "9000000000");
}

// Two separate worlds, the first destroyed at the end of its block. In the first, initialization
// fails and the later sign-in fails in turn with its own reason; in the second, initialization
// succeeds and the sign-in itself is refused.
TEST(SDKAPP, ShownPanelRelaysFailuresWithThePartsLines) {
    {
        platform::AccountConfig c;
        c.initError = "offline";
        PanelWorld w(true, c);
        ASSERT_TRUE(w.load(true));
        w.world.step(3);
        w.panel()->SignIn();
        w.world.step(3);
        EXPECT_EQ(w.infosStartingWith("Quarters SDK"),
                  (std::vector<std::string>{"Quarters SDK initialization error offline",
                                            "Quarters SDK signIn error the service is not initialized"}));
        // A failed sign-in leaves the sign-in screen up so that the player can try again.
        EXPECT_TRUE(w.world.find("Canvas/Account/LogIn")->activeSelf());
    }
    platform::AccountConfig d;
    d.signInError = "wrong password";
    PanelWorld v(true, d);
    ASSERT_TRUE(v.load(true));
    v.world.step(3);
    v.panel()->SignIn();
    v.world.step(3);
    EXPECT_EQ(
        v.infosStartingWith("Quarters SDK"),
        (std::vector<std::string>{"Quarters SDK initialization complete", "Quarters SDK signIn error wrong password"}));
    EXPECT_EQ(v.text("Canvas/Account/BalanceA"), "-");
}

}  // namespace
