/*
 * Loads and shows the video interstitial that survives scene loads. awake decides which copy lives
 * and sets the advert unit id; LoadAd and ShowAd send that id with a listener for this component,
 * and the service's answers arrive in the OnVideoAds methods. Showing stops time, and completion
 * or failure starts it again.
 */
#include "distribution/InterstitialAd.hpp"

#include "distribution/KeepAlive.hpp"
#include "distribution/VideoAdListeners.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/services/AdServices.hpp"

namespace game {
using namespace platform;

void InterstitialAd::awake() {
    // A rejected copy must return before claimNewest, or Instance would move to a component whose
    // object is being destroyed.
    if (!keepAliveRule(*this)) return;
    claimNewest(this);
    _adUnitId = _androidAdUnitId;
}

void InterstitialAd::onDestroy() { releaseInstance(this); }

void InterstitialAd::LoadAd() {
    Log::info("Loading Ad: " + _adUnitId);
    // Uses the id that awake copied; before awake it would send whatever the field was loaded
    // with.
    runtime().service<AdServices>().video().load(_adUnitId, loadListener(this));
}

void InterstitialAd::ShowAd() {
    Log::info("Showing Ad: " + _adUnitId);
    runtime().service<AdServices>().video().show(_adUnitId, showListener(this));
}

// Loading does not lead to showing; ShowAd is a separate call.
void InterstitialAd::OnVideoAdsAdLoaded(const std::string&) {}

void InterstitialAd::OnVideoAdsFailedToLoad(const std::string& adUnitId, VideoAdLoadError error,
                                            const std::string& message) {
    Log::info("Error loading Ad Unit: " + adUnitId + " - " + std::string(videoAdErrorName(error)) + " - " + message);
}

void InterstitialAd::OnVideoAdsShowFailure(const std::string& adUnitId, VideoAdShowError error,
                                           const std::string& message) {
    // Set whether or not the advert had started, so a failure midway cannot leave the game frozen.
    runtime().time().setTimeScale(1.f);
    Log::info("Error showing Ad Unit " + adUnitId + ": " + std::string(videoAdErrorName(error)) + " - " + message);
}

void InterstitialAd::OnVideoAdsShowStart(const std::string&) { runtime().time().setTimeScale(0.f); }

void InterstitialAd::OnVideoAdsShowClick(const std::string&) {}

// The completion state is ignored, since the game resumes however the advert ended.
void InterstitialAd::OnVideoAdsShowComplete(const std::string&, VideoAdCompletion) {
    runtime().time().setTimeScale(1.f);
}

}  // namespace game

PLATFORM_REGISTER(InterstitialAd) {
    using game::InterstitialAd;
    r.component<InterstitialAd>("InterstitialAd")
        .field("_androidAdUnitId", &InterstitialAd::_androidAdUnitId)
        .field("_iOsAdUnitId", &InterstitialAd::_iOsAdUnitId)
        .field("_adUnitId", &InterstitialAd::_adUnitId)
        .method("LoadAd", &InterstitialAd::LoadAd)
        .method("ShowAd", &InterstitialAd::ShowAd);
}
