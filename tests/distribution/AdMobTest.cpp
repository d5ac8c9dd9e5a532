// The mobile advertising service's components on the simulated service: the
// keep-alive interstitial's load, show, close and reload cycle and its log
// lines; the rewarded advert's reward.
#include "distribution/InterstitialAd.hpp"
#include "distribution/InterstitialAdManager.hpp"
#include "distribution/InterstitialAdMob.hpp"
#include "distribution/InterstitialInstanceButton.hpp"
#include "distribution/RewardedAdMob.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/services/AdSimulator.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using game::InterstitialAdMob;
using testsupport::TestWorld;

namespace {

// The unit id reappears in the simulator's request log, which is how the tests tell this
// interstitial's requests from the level's rewarded ones.
constexpr const char* kMenu = R"({"name": "menu", "objects": [
  {"name": "AdMob", "components": [{"type": "InterstitialAdMob", "fields": {"_adUnitId": "menu-unit"}}]},
  {"name": "Play", "components": [{"type": "InterstitialInstanceButton"}]}]})";
// With adsCount at 2 the first level end shows nothing and the second shows the advert, the
// shortest run that exercises the counting.
constexpr const char* kLevel = R"({"name": "level", "objects": [
  {"name": "Rewarded", "components": [{"type": "RewardedAdMob", "fields": {"_adUnitId": "level-unit"}}]},
  {"name": "Ads Manager", "components": [{"type": "InterstitialAdManager", "fields": {"adsCount": 2}}]}]})";

// The configuration goes in from the constructor, before a test can load a scene, so components
// that request adverts on creation already meet the chosen outcomes.
struct AdRun {
    TestWorld world;
    explicit AdRun(AdServicesConfig config = {}) { world.runtime().service<AdServices>().configure(std::move(config)); }
    AdServices& ads() { return world.runtime().service<AdServices>(); }
    AdSimulator& mobile() { return *ads().mobileSimulator(); }
    // Compares whole log lines, not parts of them, so an expected line must match to the last
    // character.
    int count(const std::string& line) const {
        const auto& l = world.logLines();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
};

}  // namespace

TEST(InterstitialAdMob, ShowBeforeTheFirstLoadIsRefusedWithAnErrorLine) {
    AdRun run;
    ASSERT_TRUE(run.world.load(kMenu));
    // No time has been stepped since the scene was loaded, so the advert's request cannot have
    // been answered yet.
    InterstitialAdMob::Instance(run.world.runtime())->ShowAd();
    EXPECT_EQ(run.world.errorLines(), std::vector<std::string>{"Interstitial ad is not ready yet."});
    EXPECT_FALSE(run.ads().overlay().shown());
}

TEST(InterstitialAdMob, ClosingDestroysTheAdvertAndLoadsAnotherOfTheSameUnitWithTheKeyword) {
    AdRun run;
    ASSERT_TRUE(run.world.load(kMenu));
    run.world.stepSeconds(1.0);
    EXPECT_EQ(run.count("Loading the interstitial ad."), 1);
    EXPECT_EQ(run.count("Interstitial ad loaded with response : simulated response"), 1);
    // Fatal on purpose, since the next line indexes the first request.
    ASSERT_EQ(run.mobile().requests().size(), 1u);
    EXPECT_EQ(run.mobile().requests()[0].keywords, std::vector<std::string>{InterstitialAdMob::kKeyword});
    InterstitialAdMob::Instance(run.world.runtime())->ShowAd();
    EXPECT_EQ(run.count("Showing interstitial ad."), 1);
    run.world.stepSeconds(6.0);
    ASSERT_TRUE(run.ads().overlay().press());
    EXPECT_EQ(run.count("Interstitial Ad full screen content closed."), 1);
    // Checked straight after the press: the old advert is already gone and the second request is
    // already listed, but its advert has not arrived. The count returns to 1 only after the
    // further second stepped below.
    EXPECT_EQ(run.mobile().liveAdverts(), 0u) << "the shown advert was destroyed";
    EXPECT_EQ(run.mobile().requestedUnits(), (std::vector<std::string>{"menu-unit", "menu-unit"}));
    run.world.stepSeconds(1.0);
    EXPECT_EQ(run.mobile().liveAdverts(), 1u);
    EXPECT_TRUE(run.world.errorLines().empty());
}

TEST(InterstitialAdMob, LoadFailuresAreLoggedAtErrorLevelAndNotRetried) {
    struct Case {
        AdLoadOutcome::Result result;
        std::string line;
    };
    // An empty answer leaves nothing after the colon and space, while an error adds its code and
    // message. The trailing space in the first line is therefore part of the expected text.
    const Case cases[] = {
        {AdLoadOutcome::Result::Empty, "interstitial ad failed to load an ad with error : "},
        {AdLoadOutcome::Result::Error, "interstitial ad failed to load an ad with error : Code: 3, Message: No fill."},
    };
    for (const Case& c : cases) {
        AdServicesConfig config;
        config.mobileAds.defaults.load.items = {AdLoadOutcome{.result = c.result}};
        // A new run for each case starts with no requests and no error lines, so the exact
        // comparisons below cannot pick up the previous case.
        AdRun run(config);
        ASSERT_TRUE(run.world.load(kMenu));
        // Other tests find an advert loaded after one second, so three leave room for a retry to
        // appear as a second request.
        run.world.stepSeconds(3.0);
        EXPECT_EQ(run.world.errorLines(), std::vector<std::string>{c.line});
        EXPECT_EQ(run.mobile().requestedUnits().size(), 1u);
        // Zero means no advert is held after the failed load.
        EXPECT_EQ(InterstitialAdMob::Instance(run.world.runtime())->interstitialAd, 0u);
    }
}

TEST(InterstitialAdMob, AFailedOpeningIsLoggedAndLoadsAgain) {
    AdServicesConfig config;
    // Only the show outcome is set; loading keeps its default and succeeds, so the failure can
    // come from the opening alone.
    config.mobileAds.defaults.show.items = {
        AdShowOutcome{.result = AdShowOutcome::Result::Fail, .code = 9, .message = "no view"}};
    AdRun run(config);
    ASSERT_TRUE(run.world.load(kMenu));
    run.world.stepSeconds(1.0);
    InterstitialAdMob::Instance(run.world.runtime())->ShowAd();
    run.world.step();
    EXPECT_EQ(run.world.errorLines(),
              std::vector<std::string>{
                  "Interstitial ad failed to open full screen content with error : Code: 9, Message: no view"});
    // One request from the first load and one made after the failed opening.
    EXPECT_EQ(run.mobile().requestedUnits().size(), 2u);
}

TEST(InterstitialAdMob, AnEmptyUnitIdIsStillRequested) {
    AdRun run;
    // The scene gives the component no fields at all, so no unit id is set, and the request must
    // still go out.
    ASSERT_TRUE(run.world.load(
        R"({"name": "menu", "objects": [{"name": "AdMob", "components": [{"type": "InterstitialAdMob"}]}]})"));
    run.world.stepSeconds(1.0);
    EXPECT_EQ(run.mobile().requestedUnits(), std::vector<std::string>{""});
}

TEST(InterstitialAdMob, ASecondMenuLoadLeavesTheFirstAndItsButtonsReachTheSurvivor) {
    AdRun run;
    run.world.setBuildScenes({kMenu, kLevel});
    ASSERT_TRUE(run.world.loadBuildScene(0));
    InterstitialAdMob* first = InterstitialAdMob::Instance(run.world.runtime());
    // Gives the first copy time to load its advert, which the button at the end of the test then
    // shows.
    run.world.stepSeconds(1.0);
    run.world.runtime().loadScene(1);
    run.world.step();
    run.world.runtime().loadScene(0);
    run.world.step();
    EXPECT_EQ(run.world.scene().findObjectsOfType<InterstitialAdMob>().size(), 1u);
    EXPECT_EQ(InterstitialAdMob::Instance(run.world.runtime()), first);
    // Counts by unit because the level's rewarded advert makes requests of its own; the total
    // would be higher than 1 even when the second menu copy asked for nothing.
    EXPECT_EQ(std::count(run.mobile().requestedUnits().begin(), run.mobile().requestedUnits().end(), "menu-unit"), 1)
        << "the removed copy initialized nothing";
    // This button was created by the second menu load, so it has to find the surviving
    // interstitial at run time, not through a reference from its own scene.
    run.world.component<game::InterstitialInstanceButton>("Play")->ShowAdMob();
    EXPECT_TRUE(run.ads().overlay().shown());
}

TEST(InterstitialAdManager, EveryAdsCountThLevelEndOfTheRunShowsTheSurvivingInterstitial) {
    AdRun run;
    run.world.setBuildScenes({kMenu, kLevel});
    // The menu comes first because its interstitial is the one that survives into the level and is
    // shown there.
    ASSERT_TRUE(run.world.loadBuildScene(0));
    run.world.stepSeconds(1.0);
    run.world.runtime().loadScene(1);
    run.world.step();
    auto* manager = run.world.component<game::InterstitialAdManager>("Ads Manager");
    manager->VerifyInterstitialAd();
    EXPECT_FALSE(run.ads().overlay().shown());
    // A reload of the level keeps the count: the second end of the run shows.
    run.world.runtime().loadScene(1);
    run.world.step();
    // Looked up again because the reload replaced the level's objects; the earlier manager pointer
    // must not be used from here on.
    run.world.component<game::InterstitialAdManager>("Ads Manager")->VerifyInterstitialAd();
    EXPECT_TRUE(run.ads().overlay().shown());
    // This component saw only one level end itself, so a count of 2 shows that the number outlives
    // the scene.
    EXPECT_EQ(run.world.component<game::InterstitialAdManager>("Ads Manager")->levelEnds(), 2);
}

TEST(RewardedAdMob, AWatchedAdvertInvokesOnRewardedOnceAndASkippedOneNever) {
    for (const bool watch : {true, false}) {
        AdRun run;
        ASSERT_TRUE(run.world.load(kLevel));
        run.world.stepSeconds(1.0);
        EXPECT_EQ(run.count("Rewarded ad loaded with response : simulated response"), 1);
        run.world.component<game::RewardedAdMob>("Rewarded")->ShowRewardedAd();
        // Six seconds count as watching to the end. Without them the press closes the advert at
        // once, which is the skipped case.
        if (watch) run.world.stepSeconds(6.0);
        ASSERT_TRUE(run.ads().overlay().press());
        // Leaves time for a late or repeated reward to arrive before the hook is counted.
        run.world.stepSeconds(1.0);
        EXPECT_EQ(run.world.hookCount("Rewarded/OnRewarded"), watch ? 1 : 0);
        EXPECT_EQ(run.count("Rewarded Ad full screen content closed."), 1);
        // Watched or skipped, closing requests the same unit again, so the list holds the first
        // load and one reload.
        EXPECT_EQ(run.mobile().requestedUnits(), (std::vector<std::string>{"level-unit", "level-unit"}));
    }
}
