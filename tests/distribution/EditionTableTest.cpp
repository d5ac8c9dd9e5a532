// The editions' table on the shipped scenes: each edition's program loads the menu
// and every level, and the build profiles leave exactly that edition's objects
// active, inactive or destroyed, its stick and its tutorial.
#include "distribution/Edition.hpp"
#include "distribution/EditionFixture.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::Edition;
using testsupport::TestWorld;

namespace {

// One letter per edition, in the order iOS, Quillfen, Android, Standalone, WebGL:
// A active, I inactive, D destroyed (gone after the first frame).
struct Row {
    const char* path;
    const char* states;
};

// clang-format off
const std::vector<Row> kMenu = {
    {"AdMob Interstitial",                      "AIIII"},  // the mobile interstitial: iOS only
    {"Video Ads",                               "IIAII"},  // the second network: Android only
    {"Video Ads Initialize",                    "IIAII"},
    {"Crazy Games",                             "DDDDA"},
    {"Canvas/Storefront",                       "AIAII"},  // storefront: as in the scene on mobile
    {"Canvas/Title/Account",                    "IIIII"},  // account panel: never
    {"Monetization/Account Initialize",         "IIIII"},
    {"Canvas/Options/Language Area/Language Screen", "AAAAA"},
    {"Canvas/Options/Language Area",          "AAAAA"},
    {"Language Initialize",                     "AAAAA"},
    {"Canvas/Title/Buttons/Play",               "AAAAA"},
    {"Canvas/Title/Buttons/Characters",         "AAAAA"},
    {"Canvas/Title/Buttons/Options",            "AAAAA"},
    {"Canvas/Title/Links/More Games",           "AAAAA"},
    {"Canvas/CharacterSelect/Coin Packs",       "AIAII"},  // designed hidden; the shop items are mobile's
    {"Canvas/Options/Policy Text",              "AIAII"},
    {"Canvas/Options/Restore Text",             "AIAII"},
    {"Canvas/Options/Policy Button",            "AIAII"},
    {"Canvas/Options/Restore Button",           "AIAII"},
    {"Canvas/Title/Links/Share",                "AIAII"},  // shotButton1
    {"Canvas/CharacterSelect/Share",            "AIAII"},  // shotButton2
    {"Canvas/Title/Links/Quit",                 "AAAAI"},  // a page cannot quit: gone whole on WebGL
};

const std::vector<Row> kLevel = {
    {"Canvas/Lose/TextAds",                     "AIAIA"},
    {"Ads/AdMobRewarded",                       "AIIII"},
    {"Ads/AdMobRewarded2",                      "AIIII"},
    {"Canvas/Lose/AdmobButton",                 "AIIII"},
    {"Canvas/Win/AdmobButton",                  "IIAIA"},  // ShowVideoAdsRewarded runs last
    {"Ads/VideoAdsRewardedWin",                 "IIAIA"},
    {"Ads/VideoAdsRewardedLose",                "IIAIA"},
    {"Canvas/Lose/VideoAdsButton",              "IIAIA"},
    {"Canvas/Win/VideoAdsButton",               "IIIII"},  // switched off after creation
    {"Ads/CrazyGamesAds",                       "DDDDA"},
    {"Canvas/Lose/PortalAdsButton",             "DDDDA"},
    {"Ads/CrazyGamesRewardedWin",               "DDDDA"},
    {"Ads/CrazyGamesRewardedLose",              "DDDDA"},
    {"Canvas/HUD/Stick",                        "AAAII"},  // as in the scene on mobile
    {"Canvas/HUD/JumpButton",                   "AAAII"},
    {"Language Initialize",                     "IAIAA"},
    {"Canvas/Win/ShareButton",                  "AIAII"},  // the profile's own group: mobile only
    {"Ads/Interstitials",                       "AAAAA"},  // follows the level's ends in every edition
    {"Ads/Double Money",                        "AAAAA"},
};
// clang-format on

int slot(Edition e) { return static_cast<int>(e); }

void expectRows(TestWorld& world, const std::vector<Row>& rows, Edition e, const std::string& scene) {
    for (const Row& row : rows) {
        const char want = row.states[slot(e)];
        platform::SceneObject* o = world.find(row.path);
        SCOPED_TRACE(scene + ": " + row.path);
        if (want == 'D') {
            EXPECT_EQ(o, nullptr) << "should be destroyed";
            continue;
        }
        ASSERT_NE(o, nullptr) << "missing from the scene";
        EXPECT_EQ(o->activeSelf(), want == 'A');
    }
}

bool keyboardEdition(Edition e) { return e == Edition::Standalone || e == Edition::WebGL; }
bool mobileEdition(Edition e) { return e == Edition::IOS || e == Edition::Android; }

class EditionTable : public ::testing::TestWithParam<Edition> {};

TEST_P(EditionTable, TheMenuShowsOnlyTheEditionsObjects) {
    TestWorld world;
    ASSERT_TRUE(editionfixture::loadShipped(world, GetParam(), 0));
    expectRows(world, kMenu, GetParam(), "menu");
}

TEST_P(EditionTable, TheMenuQuitButtonIsGoneWholeOnWebGLWithItsNeighboursInPlace) {
    TestWorld world;
    ASSERT_TRUE(editionfixture::loadShipped(world, GetParam(), 0));
    auto* quit = world.component<platform::Button>("Canvas/Title/Links/Quit");
    ASSERT_NE(quit, nullptr);
    const bool web = GetParam() == Edition::WebGL;
    // Its icon and label go with it: nothing of it is drawn, and no key or tap reaches it.
    for (const char* part : {"", "/Icon", "/Label"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(world.find(std::string("Canvas/Title/Links/Quit") + part)->activeInHierarchy(), !web);
    }
    EXPECT_EQ(quit->press(), !web);  // a press on WebGL does nothing (no quit request)
    EXPECT_EQ(world.runtime().quitRequested(), !web);
    auto* privacy = world.component<platform::RectTransform>("Canvas/Title/Links/Privacy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->anchoredPosition(), (platform::Vec2{300, 170}));
}

TEST_P(EditionTable, TheMenuMovesTheCoinPanelOnceAndTheMoreGamesLinkOnDesktopAndWeb) {
    TestWorld world;
    ASSERT_TRUE(editionfixture::loadShipped(world, GetParam(), 0));
    auto* underline = world.component<platform::RectTransform>("Canvas/Title/Money/Underline");
    ASSERT_NE(underline, nullptr);
    EXPECT_FLOAT_EQ(underline->offsetMin().x, 24.f);
    EXPECT_FLOAT_EQ(underline->offsetMin().y, 5.f * 2.6f);  // designed 5, in every edition
    auto* more = world.component<platform::RectTransform>("Canvas/Title/Links/More Games");
    auto* share = world.component<platform::RectTransform>("Canvas/Title/Links/Share");
    ASSERT_NE(more, nullptr);
    ASSERT_NE(share, nullptr);
    const platform::Vec2 want = mobileEdition(GetParam()) ? platform::Vec2{660, 170} : share->anchoredPosition();
    EXPECT_EQ(more->anchoredPosition(), want);
}

TEST_P(EditionTable, EveryLevelShowsOnlyTheEditionsAdvertsAndStick) {
    for (int level = 1; level <= 3; ++level) {
        TestWorld world;
        ASSERT_TRUE(editionfixture::loadShipped(world, GetParam(), level));
        expectRows(world, kLevel, GetParam(), "level " + std::to_string(level));
    }
}

TEST_P(EditionTable, LevelOnesTutorialShowsTheEditionsControls) {
    TestWorld world;
    ASSERT_TRUE(editionfixture::loadShipped(world, GetParam(), 1));
    auto* anim = world.component<platform::Animator>("Controls Dialog/Tutorial");
    ASSERT_NE(anim, nullptr);
    const bool keys = keyboardEdition(GetParam());
    EXPECT_EQ(anim->controllerName(), keys ? "TutorialKeyboard" : "TutorialTouch");
    EXPECT_EQ(anim->currentSprite(), keys ? "ui/tutorial_keys_0" : "ui/tutorial_touch_0");
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionTable, ::testing::ValuesIn(game::kAllEditions),
                         editionfixture::editionCaseName);

// Standalone is the Quillfen menu: every object of the menu ends alike, flag and place.
// (One world at a time: the menu's managers are singletons.)
std::vector<std::string> menuSnapshot(Edition e) {
    TestWorld world;
    std::vector<std::string> out;
    if (!editionfixture::loadShipped(world, e, 0)) return out;
    for (const auto& o : world.scene().objects()) {
        std::string line = o->path() + (o->activeSelf() ? " active" : " inactive");
        if (auto* r = o->getComponent<platform::RectTransform>())
            line += ::testing::PrintToString(
                std::vector<float>{r->offsetMin().x, r->offsetMin().y, r->offsetMax().x, r->offsetMax().y});
        out.push_back(line);
    }
    return out;
}

TEST(EditionMenus, StandaloneTakesTheQuillfenMenuStepsExactly) {
    const auto quillfen = menuSnapshot(Edition::Quillfen);
    ASSERT_GT(quillfen.size(), 100u);
    EXPECT_EQ(menuSnapshot(Edition::Standalone), quillfen);
    EXPECT_NE(menuSnapshot(Edition::IOS), quillfen);  // the comparison sees a different edition
}

}  // namespace
