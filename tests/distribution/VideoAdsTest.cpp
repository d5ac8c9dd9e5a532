// The video-advert network's components on the simulated service: the
// initializer, the surviving interstitial and its time scale, the rewarded
// button's reward and reload rules, and the manager's count of level ends.
#include "distribution/AdsInitializer.hpp"
#include "distribution/InterstitialAd.hpp"
#include "distribution/InterstitialAdManager.hpp"
#include "distribution/RewardedAdsButton.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/services/VideoAdSimulator.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using game::InterstitialAd;
using game::RewardedAdsButton;
using testsupport::TestWorld;

namespace {

// Matches a whole line exactly, so the expected text must carry the complete log line, unit name
// included. A fragment of a line is not found.
bool hasLine(const TestWorld& w, const std::string& line) {
    const auto& l = w.logLines();
    return std::find(l.begin(), l.end(), line) != l.end();
}

// The menu: the initializer and the interstitial it loads.
constexpr const char* kMenu = R"({"name": "menu", "objects": [
  {"name": "Video Ads", "components": [{"type": "InterstitialAd"}]},
  {"name": "Video Ads Initialize", "components": [{"type": "AdsInitializer",
     "fields": {"_androidGameId": "1234", "_iOSGameId": "5678", "interstitialAd": "Video Ads"}}]}]})";

// A level: a rewarded button whose reward hook is counted.
constexpr const char* kLevel = R"({"name": "level", "objects": [
  {"name": "Rewarded", "components": [{"type": "RewardedAdsButton"}]}]})";

// One run of the simulated advert service in its own world. The constructor configures the service
// before any scene is loaded, so components meet these settings from their first frame. A test
// changes the config first and then builds the run.
struct AdRun {
    TestWorld world;
    explicit AdRun(AdServicesConfig config = {}) { world.runtime().service<AdServices>().configure(std::move(config)); }
    AdServices& ads() { return world.runtime().service<AdServices>(); }
    // Dereferences the simulator pointer without a check, so a run needs a simulator to exist. The
    // test of unsupported adverts still reads its counters through here.
    VideoAdSimulator& video() { return *ads().videoSimulator(); }
    // Closes the shown advert: watched to the end (CLOSE) or skipped (SKIP).
    void finishAdvert(bool watch) {
        // Six seconds of frames let the video play to its end before the button is pressed.
        // Without them the press comes while it is still playing and counts as a skip. The
        // assertions leave only this helper when they fail, so the calling test continues after a
        // failure here.
        if (watch) world.stepSeconds(6.0);
        ASSERT_TRUE(ads().overlay().shown());
        ASSERT_TRUE(ads().overlay().press());
    }
};

}  // namespace

TEST(AdsInitializer, InitializesInTestModeWithTheAndroidGameIdAndThenLoadsTheInterstitial) {
    AdRun run;
    ASSERT_TRUE(run.world.load(kMenu));
    // One frame is enough for the initialize call to be made but not for its completion, which is
    // what lets the empty load list be checked in between. The second stepped below covers the
    // completion and the load that follows it.
    run.world.step();
    EXPECT_EQ(run.video().initializeCalls(), 1);
    EXPECT_EQ(run.video().gameId(), "1234");
    EXPECT_TRUE(run.video().testMode()) << "test mode is the default";
    EXPECT_TRUE(run.video().loadRequests().empty()) << "nothing loads before initialization completed";
    run.world.stepSeconds(1.0);
    EXPECT_TRUE(hasLine(run.world, "VideoAds initialization complete."));
    EXPECT_TRUE(hasLine(run.world, "Loading Ad: Interstitial_Android"));
    EXPECT_EQ(run.video().loadRequests(), std::vector<std::string>{"Interstitial_Android"});
}

TEST(AdsInitializer, FailedOrUnsupportedInitializationLoadsNothing) {
    struct Case {
        bool supported;
        bool complete;
        std::vector<std::string> lines;
    };
    // The unsupported row keeps complete at true, so the missing support alone must stop the
    // initialize call. The second row does make the call and gets the failure back.
    const Case cases[] = {
        {false, true, {}},
        {true, false, {"VideoAds Initialization Failed: INVALID_ARGUMENT - bad id"}},
    };
    for (const Case& c : cases) {
        AdServicesConfig config;
        config.videoAds.supported = c.supported;
        config.videoAds.initialize.complete = c.complete;
        config.videoAds.initialize.error = VideoAdInitError::InvalidArgument;
        config.videoAds.initialize.message = "bad id";
        AdRun run(config);
        ASSERT_TRUE(run.world.load(kMenu));
        // Drops what loading the scene logged, because the log is compared as a whole further
        // down. One unexpected line, such as a load message, would then fail the case.
        run.world.clearLog();
        run.world.stepSeconds(2.0);
        EXPECT_EQ(run.video().initializeCalls(), c.supported ? 1 : 0);
        EXPECT_TRUE(run.video().loadRequests().empty());
        EXPECT_EQ(run.world.logLines(), c.lines) << "supported " << c.supported;
        EXPECT_TRUE(run.world.errorLines().empty());
    }
}

TEST(InterstitialAd, ASecondMenuLoadLeavesTheFirstInstanceAndItsInitializerReachesIt) {
    AdRun run;
    run.world.setBuildScenes({kMenu, kLevel});
    ASSERT_TRUE(run.world.loadBuildScene(0));
    // Kept to compare identity after two scene changes. An equal pointer at the end means the
    // first object itself lived on, not that a new one took its place.
    InterstitialAd* first = InterstitialAd::Instance(run.world.runtime());
    ASSERT_NE(first, nullptr);
    run.world.stepSeconds(1.0);
    run.world.runtime().loadScene(1);
    run.world.step();
    run.world.runtime().loadScene(0);
    run.world.step();
    // The reloaded menu brings an InterstitialAd of its own, so a count of 1 means that the
    // newcomer is gone by the end of this frame.
    EXPECT_EQ(run.world.scene().findObjectsOfType<InterstitialAd>().size(), 1u);
    EXPECT_EQ(InterstitialAd::Instance(run.world.runtime()), first);
    run.world.stepSeconds(1.0);
    // Each menu visit runs an initializer, and each finished initialization asks for one load: one
    // from the first visit plus one from the second gives 2. A count of 1 would mean that the
    // second initializer did not reach the surviving object.
    const auto& loads = run.video().loadRequests();
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "Interstitial_Android"), 2)
        << "the second visit's initialization loads on the survivor";
}

TEST(InterstitialAd, ShowingFreezesTimeAndTheEndRestoresItEvenOverAPause) {
    AdRun run;
    ASSERT_TRUE(run.world.load(kMenu));
    // Leaves time for initialization and then for the load it starts, since the advert has to be
    // loaded before it can be shown.
    run.world.stepSeconds(2.0);
    run.world.time().setTimeScale(0.f);  // paused before the advert
    InterstitialAd::Instance(run.world.runtime())->ShowAd();
    EXPECT_TRUE(hasLine(run.world, "Showing Ad: Interstitial_Android"));
    run.world.step();
    EXPECT_EQ(run.world.time().timeScale(), 0.f);
    run.finishAdvert(false);
    // The end of the advert sets the scale to 1 and does not bring back the 0 that was set before
    // the show. Code that pauses the game before an advert therefore finds it running afterwards.
    EXPECT_EQ(run.world.time().timeScale(), 1.f);
}

TEST(InterstitialAd, AFailedShowRestoresTheTimeScaleAndLogsTheError) {
    AdServicesConfig config;
    // Scripts the show itself to fail while the load still succeeds, so the error comes from the
    // player and not from a missing advert.
    config.videoAds.defaults.show.items = {AdShowOutcome{
        .result = AdShowOutcome::Result::Fail, .error = VideoAdShowError::VideoPlayerError, .message = "broken"}};
    AdRun run(config);
    ASSERT_TRUE(run.world.load(kMenu));
    run.world.stepSeconds(2.0);
    // Starting from 0 makes the check meaningful: the scale can only read 1 afterwards if the
    // failure path has set it.
    run.world.time().setTimeScale(0.f);
    InterstitialAd::Instance(run.world.runtime())->ShowAd();
    run.world.step();
    EXPECT_EQ(run.world.time().timeScale(), 1.f);
    EXPECT_TRUE(hasLine(run.world, "Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - broken"));
    EXPECT_FALSE(run.ads().overlay().shown());
}

TEST(RewardedAdsButton, OnlyAVideoOfItsUnitWatchedToTheEndRewardsAndReloads) {
    struct Case {
        const char* name;
        bool watch;
        AdShowOutcome::Result result;
        bool otherUnit;
        int rewards;
    };
    // Each of the last three rows breaks one condition for the reward. The undetermined video is
    // watched to its end and still earns nothing, so playing time alone does not decide it.
    const Case cases[] = {
        {"completed", true, AdShowOutcome::Result::Watch, false, 1},
        {"skipped", false, AdShowOutcome::Result::Watch, false, 0},
        {"undetermined", true, AdShowOutcome::Result::Undetermined, false, 0},
        {"another unit completed", true, AdShowOutcome::Result::Watch, true, 0},
    };
    for (const Case& c : cases) {
        AdServicesConfig config;
        config.videoAds.defaults.show.items = {AdShowOutcome{.result = c.result}};
        AdRun run(config);
        ASSERT_TRUE(run.world.load(kLevel));
        run.world.stepSeconds(1.0);
        EXPECT_TRUE(hasLine(run.world, "Loading Ad: Rewarded_Android")) << c.name;
        EXPECT_TRUE(hasLine(run.world, "Ad Loaded: Rewarded_Android")) << c.name;
        auto* button = run.world.component<RewardedAdsButton>("Rewarded");
        if (c.otherUnit) {
            // Calls the completion callback directly with a completed result for a foreign unit,
            // without showing an advert. Only the unit name can then be the reason that no reward
            // is given.
            button->OnVideoAdsShowComplete("Interstitial_Android", VideoAdCompletion::Completed);
        } else {
            button->ShowAd();
            run.world.step();
            run.finishAdvert(c.watch);
        }
        run.world.step();
        EXPECT_EQ(run.world.hookCount("Rewarded/onAdSuccessful"), c.rewards) << c.name;
        EXPECT_EQ(hasLine(run.world, "VideoAds Rewarded Ad Completed"), c.rewards == 1) << c.name;
        // Enabling the button makes the first request, and a reward adds one more: 2 requests in
        // the completed row and 1 in the others.
        EXPECT_EQ(run.video().loadRequests().size(), 1u + c.rewards) << c.name << ": a reload only after a reward";
    }
}

TEST(RewardedAdsButton, ADelayOfZeroShowsOnALaterFrameNotWithinTheCall) {
    AdRun run;
    ASSERT_TRUE(run.world.load(kLevel));
    run.world.stepSeconds(1.0);
    // Even a delay of 0 goes through a later frame: the request list is still empty when this call
    // returns and holds one entry after the next step.
    run.world.component<RewardedAdsButton>("Rewarded")->RewardedVideoAdsTime(0.f);
    EXPECT_TRUE(run.video().showRequests().empty());
    run.world.step();
    EXPECT_EQ(run.video().showRequests(), std::vector<std::string>{"Rewarded_Android"});
}

TEST(RewardedAdsButton, LoadAndShowFailuresAreLoggedWithoutRetryOrTimeScale) {
    AdServicesConfig config;
    config.videoAds.defaults.load.items = {VideoLoadOutcome{.loaded = false, .message = "none left"}};
    AdRun run(config);
    ASSERT_TRUE(run.world.load(kLevel));
    // Long enough for the load to fail and for a retry to show up, so the single request counted
    // below means that none was made.
    run.world.stepSeconds(2.0);
    EXPECT_TRUE(hasLine(run.world, "Error loading Ad Unit Rewarded_Android: NO_FILL - none left"));
    EXPECT_EQ(run.video().loadRequests().size(), 1u);
    // The interstitial sets the scale to 1 when a show fails. Starting from 0 here would expose
    // the same behaviour in the rewarded button, which must leave the scale alone.
    run.world.time().setTimeScale(0.f);
    run.world.component<RewardedAdsButton>("Rewarded")->ShowAd();
    run.world.step();
    EXPECT_TRUE(hasLine(run.world, "Error showing Ad Unit Rewarded_Android: NOT_READY - The advert is not loaded."));
    EXPECT_EQ(run.world.time().timeScale(), 0.f);
    // Enabling again is the one way to load again.
    SceneObject* o = run.world.find("Rewarded");
    // Switching the object off and on enables the button anew, and the second request is made at
    // once, before another frame runs.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(run.video().loadRequests().size(), 2u);
}
