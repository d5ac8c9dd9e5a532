// The shipped menu's storefront as a player uses it: hidden in the default edition; in an
// edition that keeps it, the STORE button opens the page, an exchange grows the money labels
// exactly once, and menu -> level -> menu changes nothing about that.
#include "distribution/BuildEdition.hpp"
#include "distribution/StoreWorld.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

std::string shippedMenu() {
    std::ifstream in(testsupport::gameAssetsRoot() + "/scenes/0.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedStore {
public:
    // The menu as the edition's program shows it: its build profile keeps or hides the storefront.
    explicit ShippedStore(game::Edition edition) : w(true, config()) {
        std::vector<std::string> errors;
        EXPECT_TRUE(w.world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        w.world.runtime().service<game::BuildEdition>().edition = edition;
        menu = shippedMenu();
    }
    static platform::StorefrontConfig config() {
        platform::StorefrontConfig c;
        c.scutis = 120;
        c.rate = 2;
        c.pageLoadFrames = 10;
        return c;
    }
    bool open() {
        if (!w.world.load(menu, 0)) {
            ADD_FAILURE() << ::testing::PrintToString(w.world.loadErrors());
            return false;
        }
        w.world.step();
        return true;
    }
    void press(const std::string& path) {
        platform::Button* b = w.world.component<platform::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        EXPECT_TRUE(b->press()) << path;
        w.world.step();
    }
    std::string money() { return w.label("Canvas/Title/Money/Amount"); }
    std::string page(const char* child) { return w.label((std::string(kPage) + "/Panel/" + child).c_str()); }

    static constexpr const char* kPage = "Canvas/Storefront/Page";
    storetest::StoreWorld w;
    std::string menu;
};

TEST(ShippedStorefront, IsHiddenInTheDefaultEditionAndCreditsNothing) {
    ShippedStore s(game::Edition::Quillfen);
    ASSERT_TRUE(s.open());
    ASSERT_NE(s.w.world.find("Canvas/Storefront"), nullptr);
    EXPECT_FALSE(s.w.world.find("Canvas/Storefront")->activeInHierarchy());
    s.w.world.prefs().setInt("Money", 5);
    s.w.world.step(20);
    s.w.deliver(R"({"currencyEarned":50})");
    EXPECT_EQ(s.w.money(), 5);
    EXPECT_EQ(s.w.store->scutisExchanged().size(), 0u);
}

TEST(ShippedStorefront, ThePlayerExchangesStoreCreditsAndSeesTheMoneyGrowOnce) {
    ShippedStore s(game::Edition::Android);
    ASSERT_TRUE(s.open());
    s.w.world.prefs().setInt("Money", 0);
    s.press("Canvas/Storefront/Store Button");
    EXPECT_TRUE(s.w.world.find(ShippedStore::kPage)->activeInHierarchy());
    EXPECT_EQ(s.page("Status"), "Loading the store...");
    s.press("Canvas/Storefront/Page/Panel/Exchange 10");  // too early: refused, nothing spent
    EXPECT_EQ(s.page("Balance"), "120 store credits");
    EXPECT_TRUE(s.w.world.logged("erro"));
    s.w.world.step(15);
    EXPECT_EQ(s.page("Status"), "1 credit = 2 Coins");
    s.w.world.clearLog();
    s.press("Canvas/Storefront/Page/Panel/Exchange 50");
    EXPECT_EQ(s.page("Balance"), "70 store credits");
    EXPECT_EQ(s.w.money(), 100);
    EXPECT_EQ(s.money(), "100");
    EXPECT_TRUE(s.w.world.logged("transition"));
    s.press("Canvas/Storefront/Page/Panel/Exchange 100");  // more than is held
    EXPECT_EQ(s.w.money(), 100);
    EXPECT_NE(s.page("Status").find("not enough store currency"), std::string::npos);

    // To a level and back: the new menu's link is the only one, and one exchange credits once.
    s.w.world.runtime().loadScene(1);
    s.w.world.step(3);
    ASSERT_TRUE(s.open());
    s.press("Canvas/Storefront/Store Button");
    s.w.world.step(15);
    s.press("Canvas/Storefront/Page/Panel/Exchange 10");
    EXPECT_EQ(s.w.money(), 120);
    EXPECT_EQ(s.money(), "120");
    EXPECT_EQ(s.w.store->scutisExchanged().size(), 1u);
}

}  // namespace
