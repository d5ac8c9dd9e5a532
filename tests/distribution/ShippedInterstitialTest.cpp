// The shipped menu's interstitial in each edition: the one its build profile
// keeps survives into the levels, the level's interstitial manager shows it at
// every fifth level end of the run, and a second menu visit leaves the first
// copy as the instance and the only live one. In the default and standalone
// editions nothing is shown.
#include "distribution/EditionFixture.hpp"
#include "distribution/InterstitialAd.hpp"
#include "distribution/InterstitialAdMob.hpp"
#include "level/GameManager.hpp"
#include "platform/services/AdServices.hpp"

#include <gtest/gtest.h>

using game::Edition;
using game::InterstitialAd;
using game::InterstitialAdMob;
using testsupport::TestWorld;

namespace {

// The interstitial the edition keeps, as a component pointer (null: none).
const void* interstitial(TestWorld& world, Edition e) {
    if (e == Edition::Android) return InterstitialAd::Instance(world.runtime());
    if (e == Edition::IOS) return InterstitialAdMob::Instance(world.runtime());
    return InterstitialAd::Instance(world.runtime()) ? static_cast<const void*>(InterstitialAd::Instance(world.runtime()))
                                      : static_cast<const void*>(InterstitialAdMob::Instance(world.runtime()));
}

}  // namespace

TEST(ShippedInterstitial, TheMenusInterstitialSurvivesIntoTheLevelAndShowsAtEveryFifthEndOfTheRun) {
    struct Case {
        Edition edition;
        bool shows;
    };
    for (const Case& c : {Case{Edition::Android, true}, Case{Edition::IOS, true}, Case{Edition::Quillfen, false},
                          Case{Edition::Standalone, false}}) {
        SCOPED_TRACE(game::editionName(c.edition));
        TestWorld world;
        ASSERT_TRUE(editionfixture::loadShipped(world, c.edition, 0));
        world.stepSeconds(2.0);  // initialization, then the interstitial's load
        const void* first = interstitial(world, c.edition);
        EXPECT_EQ(first != nullptr, c.shows);

        ASSERT_TRUE(world.loadBuildScene(1));
        world.step();
        EXPECT_EQ(interstitial(world, c.edition), first) << "the same instance serves the level";
        platform::AdServices& ads = world.runtime().service<platform::AdServices>();
        ASSERT_NE(game::GameManager::Instance(world.runtime()), nullptr);
        for (int end = 1; end <= 4; ++end) {
            (end % 2 ? game::GameManager::Instance(world.runtime())->OnFailed : game::GameManager::Instance(world.runtime())->OnWinned).notify();
            world.step();
            EXPECT_FALSE(ads.overlay().shown()) << "end " << end;
        }
        game::GameManager::Instance(world.runtime())->OnFailed.notify();
        world.step();
        EXPECT_EQ(ads.overlay().shown(), c.shows) << "the fifth end";
        if (ads.overlay().shown()) {
            world.stepSeconds(6.0);
            ASSERT_TRUE(ads.overlay().press());
            world.step();
        }

        ASSERT_TRUE(world.loadBuildScene(0));
        world.step();
        EXPECT_EQ(interstitial(world, c.edition), first) << "the first copy stays the instance";
        // The reloaded menu's references by path reach the survivor (a root of the
        // scene by then), so its own copy is never switched on: one live copy.
        const auto& scene = world.runtime().scene();
        EXPECT_EQ(scene.findObjectsOfType<InterstitialAd>().size(), c.edition == Edition::Android ? 1u : 0u);
        EXPECT_EQ(scene.findObjectsOfType<InterstitialAdMob>().size(), c.edition == Edition::IOS ? 1u : 0u);
    }
}
