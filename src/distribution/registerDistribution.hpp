#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (AdsInitializer, BuildManager, CrazyGamesRewardedButton, CrazyGamesVideoAds, DoubleMapMoney, InterstitialAd, InterstitialAdManager, InterstitialAdMob, InterstitialInstanceButton, RewardedAdMob, RewardedAdsButton, SDKAPP, ScutiManager, StartBuild, TutorialBuild, UIBuild).
void registerDistribution(platform::Registry& r);

}  // namespace game
