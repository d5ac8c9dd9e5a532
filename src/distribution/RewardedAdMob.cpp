/*
 * Keeps a rewarded mobile advert loaded, shows it on request and invokes OnRewarded when the
 * service grants the reward. start loads the first one, and closing or failing to open loads the
 * next. rewardedAd is the owned handle, 0 while none is ready, and callbacks check that the
 * component still exists before using it.
 */
#include "distribution/RewardedAdMob.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"

namespace game {
using namespace platform;

void RewardedAdMob::start() { LoadRewardedAd(); }

void RewardedAdMob::onDestroy() {
    if (rewardedAd) runtime().service<AdServices>().mobile().destroy(rewardedAd);
    rewardedAd = 0;
}

void RewardedAdMob::LoadRewardedAd() {
    AdService& ads = runtime().service<AdServices>().mobile();
    // Releases the previous advert first, so at most one handle is stored; until the new load
    // succeeds ShowRewardedAd finds 0 and only logs.
    if (rewardedAd) {
        ads.destroy(rewardedAd);
        rewardedAd = 0;
    }
    Log::info("Loading the rewarded ad.");
    const Ref<RewardedAdMob> self(this);
    ads.load(AdKind::Rewarded, _adUnitId, AdRequest{}, [self, &ads](AdHandle ad, std::optional<AdError> error) {
        // A late advert has no component left to own it, so the callback releases it through the
        // captured service.
        if (!self) {
            if (ad) ads.destroy(ad);
            return;
        }
        // A handle that comes with an error is released too. No new attempt follows until
        // LoadRewardedAd is called again.
        if (!ad || error) {
            if (ad) ads.destroy(ad);
            Log::error("Rewarded ad failed to load an ad with error : " + (error ? error->text() : std::string()));
            return;
        }
        Log::info("Rewarded ad loaded with response : " + ads.responseInfo(ad).value_or(""));
        // Stored before the two handlers are set, because the reload they start destroys the
        // advert through this field.
        self->rewardedAd = ad;
        // Closing only prepares the next advert; the reward comes separately, through the callback
        // given to show.
        ads.onClosed(ad, [self] {
            if (!self) return;
            Log::info("Rewarded Ad full screen content closed.");
            self->LoadRewardedAd();
        });
        ads.onFailedToOpen(ad, [self](const AdError& e) {
            if (!self) return;
            Log::error("Rewarded ad failed to open full screen content with error : " + e.text());
            self->LoadRewardedAd();
        });
    });
}

void RewardedAdMob::ShowRewardedAd() {
    // A panel button may name the rewarded objects of both networks; the edition keeps one active.
    if (!isActiveAndEnabled()) return;
    AdService& ads = runtime().service<AdServices>().mobile();
    // Tests the handle first, so canShow is never asked about 0.
    if (!rewardedAd || !ads.canShow(rewardedAd)) {
        Log::error("Rewarded ad is not ready yet.");
        return;
    }
    Log::info("Showing rewarded ad.");
    const Ref<RewardedAdMob> self(this);
    // The reward may arrive after the component is gone, and then OnRewarded is not invoked.
    ads.show(rewardedAd, [self] {
        if (self) self->OnRewarded.invoke();
    });
}

// Returns at once; the wait takes place in the routine.
void RewardedAdMob::RewardedAdmobTime(float seconds) { startRoutine(DelayRewarded(seconds)); }

TimedRoutine RewardedAdMob::DelayRewarded(float seconds) {
    co_await WaitSeconds{seconds};
    // The active and readiness checks run after the wait, so an advert not ready when the call was
    // made can still be shown if it has loaded by then.
    ShowRewardedAd();
}

}  // namespace game

PLATFORM_REGISTER(RewardedAdMob) {
    using game::RewardedAdMob;
    r.component<RewardedAdMob>("RewardedAdMob")
        .field("OnRewarded", &RewardedAdMob::OnRewarded)
        .field("_adUnitId", &RewardedAdMob::_adUnitId)
        .method("LoadRewardedAd", &RewardedAdMob::LoadRewardedAd)
        .method("ShowRewardedAd", &RewardedAdMob::ShowRewardedAd)
        .method("RewardedAdmobTime", &RewardedAdMob::RewardedAdmobTime);
}
