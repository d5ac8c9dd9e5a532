/*
 * Passes a button press on to the portal advert object, or drops it while this component is
 * inactive or the reference is empty.
 */
#include "distribution/CrazyGamesRewardedButton.hpp"

#include "distribution/CrazyGamesVideoAds.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {

void CrazyGamesRewardedButton::ShowRewardedAd() {
    if (!isActiveAndEnabled()) return;
    // The target makes the same active check, so both components must be enabled for a request.
    if (CrazyGamesVideoAds* ads = crazyGamesVideoAds.get()) ads->ShowRewardedAd();
}

}  // namespace game

PLATFORM_REGISTER(CrazyGamesRewardedButton) {
    using game::CrazyGamesRewardedButton;
    r.component<CrazyGamesRewardedButton>("CrazyGamesRewardedButton")
        .field("crazyGamesVideoAds", &CrazyGamesRewardedButton::crazyGamesVideoAds)
        .method("ShowRewardedAd", &CrazyGamesRewardedButton::ShowRewardedAd);
}
