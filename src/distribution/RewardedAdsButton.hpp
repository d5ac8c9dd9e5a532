#pragma once
// RewardedAdsButton: the video-advert network's rewarded video of a level.
// Loads each time it is enabled, shows on request (optionally after a delay)
// and invokes onAdSuccessful when a video of its unit was watched to the end.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/services/VideoAdService.hpp"

#include <string>

namespace game {

class RewardedAdsButton : public platform::Component {
public:
    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOSAdUnitId = "Rewarded_iOS";
    platform::EventHook onAdSuccessful;
    std::string _adUnitId;

    void awake() override;
    void onEnable() override;

    void LoadAd();
    void ShowAd();
    void RewardedVideoAdsTime(float seconds);
    platform::TimedRoutine DelayRewarded(float seconds);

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
