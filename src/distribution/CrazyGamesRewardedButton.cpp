#include "distribution/CrazyGamesRewardedButton.hpp"

#include "distribution/CrazyGamesVideoAds.hpp"
#include "platform/reflect/Registry.hpp"

PLATFORM_REGISTER(CrazyGamesRewardedButton) {
    using game::CrazyGamesRewardedButton;
    r.component<CrazyGamesRewardedButton>("CrazyGamesRewardedButton")
        .field("crazyGamesVideoAds", &CrazyGamesRewardedButton::crazyGamesVideoAds);
}
