/*
 * Drives one rewarded video unit from request to reward. Enabling the component requests the unit
 * held in _adUnitId, ShowAd plays it, and a completed video invokes onAdSuccessful and requests
 * the next one. Results come back through listener objects built around this component at each
 * load and show call. awake has to run before the first load, because it fills the unit id that
 * the later calls share.
 */
#include "distribution/RewardedAdsButton.hpp"

#include "distribution/VideoAdListeners.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"

namespace game {
using namespace platform;

// Replaces whatever _adUnitId held, so a value set earlier through that field does not survive
// awake.
void RewardedAdsButton::awake() { _adUnitId = _androidAdUnitId; }

void RewardedAdsButton::onEnable() { LoadAd(); }

void RewardedAdsButton::LoadAd() {
    Log::info("Loading Ad: " + _adUnitId);
    runtime().service<AdServices>().video().load(_adUnitId, loadListener(this));
}

void RewardedAdsButton::OnVideoAdsAdLoaded(const std::string& adUnitId) { Log::info("Ad Loaded: " + adUnitId); }

// A disabled or inactive component returns silently, without a show call or a log line.
void RewardedAdsButton::ShowAd() {
    // A panel button may name the rewarded objects of both networks; the edition keeps one active.
    if (!isActiveAndEnabled()) return;
    runtime().service<AdServices>().video().show(_adUnitId, showListener(this));
}

void RewardedAdsButton::RewardedVideoAdsTime(float seconds) { startRoutine(DelayRewarded(seconds)); }

// The active check sits in ShowAd, so it is made after the wait: an object switched off in the
// meantime shows nothing.
TimedRoutine RewardedAdsButton::DelayRewarded(float seconds) {
    co_await WaitSeconds{seconds};
    ShowAd();
}

void RewardedAdsButton::OnVideoAdsShowComplete(const std::string& adUnitId, VideoAdCompletion showCompletionState) {
    // Only a Completed state for this component's own unit goes on. With "Rewarded_Android" in
    // _adUnitId, a completion for another unit returns here.
    if (adUnitId != _adUnitId || showCompletionState != VideoAdCompletion::Completed) return;
    VideoAdService& video = runtime().service<AdServices>().video();
    Log::info(video.name() + " Rewarded Ad Completed");
    onAdSuccessful.invoke();
    video.load(_adUnitId, loadListener(this));
}

void RewardedAdsButton::OnVideoAdsFailedToLoad(const std::string& adUnitId, VideoAdLoadError error,
                                               const std::string& message) {
    Log::info("Error loading Ad Unit " + adUnitId + ": " + std::string(videoAdErrorName(error)) + " - " + message);
}

void RewardedAdsButton::OnVideoAdsShowFailure(const std::string& adUnitId, VideoAdShowError error,
                                              const std::string& message) {
    Log::info("Error showing Ad Unit " + adUnitId + ": " + std::string(videoAdErrorName(error)) + " - " + message);
}

void RewardedAdsButton::OnVideoAdsShowStart(const std::string&) {}
void RewardedAdsButton::OnVideoAdsShowClick(const std::string&) {}

}  // namespace game

PLATFORM_REGISTER(RewardedAdsButton) {
    using game::RewardedAdsButton;
    r.component<RewardedAdsButton>("RewardedAdsButton")
        .field("_androidAdUnitId", &RewardedAdsButton::_androidAdUnitId)
        .field("_iOSAdUnitId", &RewardedAdsButton::_iOSAdUnitId)
        .field("onAdSuccessful", &RewardedAdsButton::onAdSuccessful)
        .field("_adUnitId", &RewardedAdsButton::_adUnitId)
        .method("LoadAd", &RewardedAdsButton::LoadAd)
        .method("ShowAd", &RewardedAdsButton::ShowAd)
        .method("RewardedVideoAdsTime", &RewardedAdsButton::RewardedVideoAdsTime);
}
