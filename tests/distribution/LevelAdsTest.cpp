// The advert objects of a level with its controller: the interstitial manager
// follows the win and fail notifications only while enabled, and the win
// panel's doubling grants the level's money once.
#include "distribution/DoubleMapMoney.hpp"
#include "distribution/InterstitialAd.hpp"
#include "distribution/InterstitialAdManager.hpp"
#include "level/LevelFixture.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/services/VideoAdSimulator.hpp"
#include "platform/services/WebPortalAdSimulator.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

// A level of the fixture with the advert objects added.
std::string levelWithAds() {
    // The scene is edited as parsed JSON and dumped to text again, because the fixture and the
    // world both exchange scenes as strings. References in the fields, such as UI/Win/Count, are
    // object names or paths and must match objects in the scene.
    nlohmann::json scene = nlohmann::json::parse(levelScene(Level{}));
    scene["objects"].push_back(
        nlohmann::json::parse(R"({"name": "Video Ads", "components": [{"type": "InterstitialAd"}]})"));
    // With adsCount 1 a single level end is enough to bring up an advert.
    scene["objects"].push_back(nlohmann::json::parse(
        R"({"name": "Interstitials", "components": [{"type": "InterstitialAdManager", "fields": {"gameManager": "GameManager", "adsCount": 1}}]})"));
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "Double Button"})"));
    scene["objects"].push_back(nlohmann::json::parse(
        R"({"name": "Double Money", "components": [{"type": "DoubleMapMoney", "fields": {"adButton": "Double Button", "moneyLabel": "UI/Win/Count"}}]})"));
    return scene.dump();
}

struct LevelAds {
    TestWorld world;
    // The menu takes build index 0 and the level index 1, the one loaded here. The load is checked
    // with EXPECT because a fatal ASSERT cannot be used in a constructor, so after a failed load
    // the test body still runs.
    LevelAds() {
        addHeroes(world);
        world.setBuildScenes({menuScene(), levelWithAds()});
        EXPECT_TRUE(world.loadBuildScene(1));
        passFreeze(world);
    }
    AdOverlay& overlay() { return world.runtime().service<AdServices>().overlay(); }
};

}  // namespace

TEST(LevelAds, TheManagerShowsAtEachWinOrFailureWhileEnabledAndNotOnceDisabled) {
    LevelAds level;
    game::InterstitialAd::Instance(level.world.runtime())->LoadAd();
    level.world.stepSeconds(1.0);
    gm(level.world)->OnWinned.notify();
    EXPECT_TRUE(level.overlay().shown());
    // The press has to take this advert down, or the check after OnFailed would pass on the old
    // overlay.
    ASSERT_TRUE(level.overlay().press());
    game::InterstitialAd::Instance(level.world.runtime())->LoadAd();
    level.world.stepSeconds(1.0);
    gm(level.world)->OnFailed.notify();
    EXPECT_TRUE(level.overlay().shown()) << "failures count as well";
    ASSERT_TRUE(level.overlay().press());
    // A third advert is loaded on purpose: with one ready, an overlay that stays away can be put
    // down to the deactivated manager.
    game::InterstitialAd::Instance(level.world.runtime())->LoadAd();
    level.world.stepSeconds(1.0);
    level.world.find("Interstitials")->setActive(false);
    gm(level.world)->OnWinned.notify();
    gm(level.world)->OnFailed.notify();
    level.world.step();
    EXPECT_FALSE(level.overlay().shown());
    // One win and one failure were counted; the two notifications sent after the deactivation add
    // nothing.
    EXPECT_EQ(level.world.component<game::InterstitialAdManager>("Interstitials")->levelEnds(), 2);
}

TEST(LevelAds, DoublingAddsTheLevelsMoneyOnceHowEverManyAdvertsAreWatched) {
    LevelAds level;
    ASSERT_NE(player(level.world), nullptr);
    player(level.world)->AddMoney(7, false);
    // Read after AddMoney, so it already holds the 7 earned in this level. One doubling gives
    // before + 7; if the second call paid as well, it would be before + 14.
    const int32_t before = player(level.world)->Money;
    auto* doubler = level.world.component<game::DoubleMapMoney>("Double Money");
    doubler->DoubleMoney();
    doubler->DoubleMoney();
    EXPECT_EQ(player(level.world)->Money, before + 7);
    EXPECT_EQ(level.world.prefs().getInt("Money"), before + 7);
    EXPECT_FALSE(level.world.find("Double Button")->activeSelf());
    // The label shows twice the level's earnings, 7 + 7.
    EXPECT_EQ(level.world.component<Text>("UI/Win/Count")->text(), "14");
}

TEST(LevelAds, WhereTheLevelKeepsItsPortalObjectTheManagerShowsThePortalsMidgameAdvertEveryAdsCountEnds) {
    nlohmann::json scene = nlohmann::json::parse(levelScene(Level{}));
    scene["objects"].push_back(
        nlohmann::json::parse(R"({"name": "Video Ads", "components": [{"type": "InterstitialAd"}]})"));
    scene["objects"].push_back(
        nlohmann::json::parse(R"({"name": "Portal", "components": [{"type": "CrazyGamesVideoAds"}]})"));
    scene["objects"].push_back(nlohmann::json::parse(
        R"({"name": "Interstitials", "components": [{"type": "InterstitialAdManager", "fields": {"gameManager": "GameManager", "crazyAds": "Portal", "adsCount": 2}}]})"));
    TestWorld world;
    addHeroes(world);
    world.setBuildScenes({menuScene(), scene.dump()});
    ASSERT_TRUE(world.loadBuildScene(1));
    passFreeze(world);
    AdServices& ads = world.runtime().service<AdServices>();
    // The video network gets its advert loaded too, so the empty showRequests() below shows that
    // the portal was chosen over it.
    game::InterstitialAd::Instance(world.runtime())->LoadAd();
    world.stepSeconds(1.0);

    // Failures and wins feed one count: this failure makes 1 of 2, and the win after it makes 2
    // and brings up the advert.
    gm(world)->OnFailed.notify();
    world.step();
    EXPECT_FALSE(ads.overlay().shown()) << "one end of two";
    gm(world)->OnWinned.notify();
    world.step();
    ASSERT_TRUE(ads.overlay().shown());
    EXPECT_EQ(ads.webPortalSimulator()->requests().size(), 1u);
    EXPECT_TRUE(ads.videoSimulator()->showRequests().empty()) << "the portal's advert, not the video network's";
    // The game stands still while the advert is up, and its time scale must be back at 1 one frame
    // after the press.
    EXPECT_EQ(world.runtime().time().timeScale(), 0.f);
    world.stepSeconds(6.0);
    ASSERT_TRUE(ads.overlay().press());
    world.step();
    EXPECT_EQ(world.runtime().time().timeScale(), 1.f);
}
