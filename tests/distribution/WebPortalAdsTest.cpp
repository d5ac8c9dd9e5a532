// The web portal's adverts on the simulated portal service: a rewarded advert
// rewards only when watched to the end, a midgame advert freezes the game while
// it plays and never leaves it frozen, and answers for a portal object that
// went away are dropped.
#include "distribution/CrazyGamesRewardedButton.hpp"
#include "distribution/CrazyGamesVideoAds.hpp"
#include "platform/services/AdServices.hpp"
#include "platform/services/ServicesFile.hpp"
#include "platform/services/WebPortalAdSimulator.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using game::CrazyGamesVideoAds;
using testsupport::TestWorld;

namespace {

// The button's field refers to the portal object by its name in the level, "Portal", so a press on
// the button ends in the component that the portal object carries.
constexpr const char* kPortalLevel = R"({"name": "level", "objects": [
  {"name": "Portal", "components": [{"type": "CrazyGamesVideoAds"}]},
  {"name": "Button", "components": [{"type": "CrazyGamesRewardedButton", "fields": {"crazyGamesVideoAds": "Portal"}}]}]})";

struct PortalRun {
    TestWorld world;
    // The services text goes through the real parser, and the advert service is configured before
    // the level loads, so the components start against the settings of the case. The default "{}"
    // leaves each setting at its own default. A parse error fails the test here with the first
    // message, if there is one.
    explicit PortalRun(const std::string& services = "{}") {
        ServicesFileLoad l = ServicesFile::parse(services, "s.json");
        EXPECT_TRUE(l.ok()) << (l.errors.empty() ? "" : l.errors.front());
        ads().configure(l.ads);
        EXPECT_TRUE(world.load(kPortalLevel));
        world.step();
    }
    AdServices& ads() { return world.runtime().service<AdServices>(); }
    CrazyGamesVideoAds* portal() { return world.component<CrazyGamesVideoAds>("Portal"); }
    float timeScale() { return world.runtime().time().timeScale(); }
};

}  // namespace

TEST(WebPortalAds, ARewardedAdvertRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        const char* services;
        // False presses the button as soon as the card is up, which is what separates "skipped"
        // from "watched" under the same services text.
        bool watch;  // wait for the countdown before pressing the button
        int rewards;
        const char* line;
    };
    const Case cases[] = {
        {"watched", "{}", true, 1, "WebPortal rewarded ad finished."},
        {"skipped", "{}", false, 0, "WebPortal rewarded ad not watched to the end."},
        {"undetermined", R"({"webPortal": {"rewarded": {"result": "undetermined"}}})", true, 0,
         "WebPortal rewarded ad not watched to the end."},
        {"failed", R"({"webPortal": {"rewarded": {"result": "fail", "message": "no fill"}}})", true, 0,
         "WebPortal rewarded ad error: no fill"},
        {"unsupported", R"({"webPortal": {"supported": false}})", true, 0,
         "WebPortal rewarded ad error: Adverts are not available on this portal."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortalRun run(c.services);
        run.world.component<game::CrazyGamesRewardedButton>("Button")->ShowRewardedAd();
        // The answer never arrives inside ShowRewardedAd, so the count is still 0 here even in the
        // case that goes on to grant a reward.
        EXPECT_EQ(run.world.hookCount("Portal/onAdFinished"), 0) << "nothing is granted inside the call";
        run.world.step();
        // An advert that fails or is not supported may have no card to close, so waiting and
        // pressing depend on the overlay. That lets all the cases share one loop.
        if (run.ads().overlay().shown()) {
            // Six seconds outlast the countdown. Without them the press still closes the card, but
            // the advert counts as not watched to the end and the reward count stays 0.
            if (c.watch) run.world.stepSeconds(6.0);
            EXPECT_TRUE(run.ads().overlay().press());
        }
        // The press only closes the card; the result reaches the portal component with this step,
        // so the hook and the log are checked after it.
        run.world.step();
        EXPECT_FALSE(run.ads().overlay().shown());
        EXPECT_EQ(run.world.hookCount("Portal/onAdFinished"), c.rewards);
        EXPECT_TRUE(run.world.logged(c.line));
        EXPECT_EQ(run.timeScale(), 1.f) << "a rewarded advert does not touch the time scale";
    }
}

TEST(WebPortalAds, AMidgameAdvertFreezesTheGameWhileItPlaysAndAlwaysUnfreezesIt) {
    PortalRun run;
    run.portal()->ShowMidgameAd();
    // The card appears with the step that follows the request, and the time scale is read only
    // once it is up.
    run.world.step();
    ASSERT_TRUE(run.ads().overlay().shown());
    EXPECT_EQ(run.timeScale(), 0.f);
    // These six seconds pass while the time scale is 0, so the advert must be able to reach its
    // end in a frozen game.
    run.world.stepSeconds(6.0);
    ASSERT_TRUE(run.ads().overlay().press());
    run.world.step();
    EXPECT_EQ(run.timeScale(), 1.f);
    EXPECT_TRUE(run.world.logged("WebPortal midgame ad finished."));

    // A failed midgame advert leaves a game paused by the player as it was.
    PortalRun failing(R"({"webPortal": {"midgame": {"result": "fail", "message": "blocked"}}})");
    // The scale is set to 0 before the request, as a pause menu would do. Code that put the scale
    // back to 1 after any answer would pass the first half of this test and fail here.
    failing.world.runtime().time().setTimeScale(0.f);
    failing.portal()->ShowMidgameAd();
    failing.world.step(2);
    EXPECT_FALSE(failing.ads().overlay().shown());
    EXPECT_TRUE(failing.world.logged("WebPortal midgame ad error: blocked"));
    EXPECT_EQ(failing.timeScale(), 0.f) << "the advert never froze it, so it does not unpause it";
}

TEST(WebPortalAds, ADestroyedPortalObjectShowsNothingAndItsAnswersAreDropped) {
    PortalRun run;
    run.portal()->ShowRewardedAd();
    // The object goes after the request was made but before the step that shows the card, so the
    // advert is under way with nobody left to hear its answer.
    run.world.runtime().scene().destroy(*run.world.find("Portal"));
    run.world.step();
    ASSERT_TRUE(run.ads().overlay().shown()) << "the portal's own card stays until closed";
    run.world.stepSeconds(6.0);
    ASSERT_TRUE(run.ads().overlay().press());
    run.world.step();
    // The advert was watched to the end, which grants one reward when the portal object is alive.
    // Here the count has to stay 0.
    EXPECT_EQ(run.world.hookCount("Portal/onAdFinished"), 0);
    run.world.component<game::CrazyGamesRewardedButton>("Button")->ShowRewardedAd();
    run.world.step();
    EXPECT_FALSE(run.ads().overlay().shown()) << "the button's portal object is gone";
    // The single request is the one made before the object was destroyed; the press on the button
    // added none.
    EXPECT_EQ(run.ads().webPortalSimulator()->requests().size(), 1u);
}
