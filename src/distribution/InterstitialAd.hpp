#pragma once
// InterstitialAd: the video-advert network's interstitial. Sits in the menu
// scene and survives scene loads (the first copy; later copies remove
// themselves); the game stands still (time scale 0) while it plays.
#include "core/Singleton.hpp"
#include "platform/scene/Component.hpp"
#include "platform/services/VideoAdService.hpp"

#include <string>

namespace game {

class InterstitialAd : public platform::Component, public Singleton<InterstitialAd> {
public:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _adUnitId;

    static InterstitialAd* Instance(const platform::Runtime& runtime) { return Singleton<InterstitialAd>::Instance(runtime); }

    void awake() override;
    void onDestroy() override;

    void LoadAd();
    void ShowAd();

    // The service's answers.
    void OnVideoAdsAdLoaded(const std::string& adUnitId);
    void OnVideoAdsFailedToLoad(const std::string& adUnitId, platform::VideoAdLoadError error,
                                const std::string& message);
    void OnVideoAdsShowFailure(const std::string& adUnitId, platform::VideoAdShowError error,
                               const std::string& message);
    void OnVideoAdsShowStart(const std::string& adUnitId);
    void OnVideoAdsShowClick(const std::string& adUnitId);
    void OnVideoAdsShowComplete(const std::string& adUnitId, platform::VideoAdCompletion showCompletionState);
};

}  // namespace game
