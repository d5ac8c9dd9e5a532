#pragma once
// RewardedAdMob: the mobile advertising service's rewarded advert of a level.
// Loads on its first frame where it is active (its object is inactive in the
// default edition), reloads after every close or failed opening, and invokes
// OnRewarded once for each advert the player watched to the end.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/services/AdService.hpp"

#include <string>

namespace game {

class RewardedAdMob : public platform::Component {
public:
    platform::AdHandle rewardedAd = 0;
    platform::EventHook OnRewarded;
    std::string _adUnitId;

    void start() override;
    void onDestroy() override;

    void LoadRewardedAd();
    void ShowRewardedAd();
    void RewardedAdmobTime(float seconds);
    platform::TimedRoutine DelayRewarded(float seconds);
};

}  // namespace game
