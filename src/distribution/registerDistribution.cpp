/*
 * Gathers the registration of this folder's sixteen component types behind one function, so a
 * caller needs only registerDistribution and a Registry. Each type is named twice: once at file
 * scope through PLATFORM_REGISTERED, and once inside the function through PLATFORM_CALL_REGISTER,
 * which receives the registry. The two lists hold the same names in the same order.
 */
#include "distribution/registerDistribution.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(AdsInitializer);
PLATFORM_REGISTERED(BuildManager);
PLATFORM_REGISTERED(CrazyGamesRewardedButton);
PLATFORM_REGISTERED(CrazyGamesVideoAds);
PLATFORM_REGISTERED(DoubleMapMoney);
PLATFORM_REGISTERED(InterstitialAd);
PLATFORM_REGISTERED(InterstitialAdManager);
PLATFORM_REGISTERED(InterstitialAdMob);
PLATFORM_REGISTERED(InterstitialInstanceButton);
PLATFORM_REGISTERED(RewardedAdMob);
PLATFORM_REGISTERED(RewardedAdsButton);
PLATFORM_REGISTERED(SDKAPP);
PLATFORM_REGISTERED(ScutiManager);
PLATFORM_REGISTERED(StartBuild);
PLATFORM_REGISTERED(TutorialBuild);
PLATFORM_REGISTERED(UIBuild);

namespace game {

// Keep this list in step with the one above when a type is added, renamed or removed; a type
// missing here is not registered by this function.
void registerDistribution(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(AdsInitializer, r);
    PLATFORM_CALL_REGISTER(BuildManager, r);
    PLATFORM_CALL_REGISTER(CrazyGamesRewardedButton, r);
    PLATFORM_CALL_REGISTER(CrazyGamesVideoAds, r);
    PLATFORM_CALL_REGISTER(DoubleMapMoney, r);
    PLATFORM_CALL_REGISTER(InterstitialAd, r);
    PLATFORM_CALL_REGISTER(InterstitialAdManager, r);
    PLATFORM_CALL_REGISTER(InterstitialAdMob, r);
    PLATFORM_CALL_REGISTER(InterstitialInstanceButton, r);
    PLATFORM_CALL_REGISTER(RewardedAdMob, r);
    PLATFORM_CALL_REGISTER(RewardedAdsButton, r);
    PLATFORM_CALL_REGISTER(SDKAPP, r);
    PLATFORM_CALL_REGISTER(ScutiManager, r);
    PLATFORM_CALL_REGISTER(StartBuild, r);
    PLATFORM_CALL_REGISTER(TutorialBuild, r);
    PLATFORM_CALL_REGISTER(UIBuild, r);
}

}  // namespace game
