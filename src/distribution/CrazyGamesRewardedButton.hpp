#pragma once
// CrazyGamesRewardedButton: a web-portal rewarded button; pressed, it asks the
// portal advert object it refers to for a rewarded advert.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class CrazyGamesVideoAds;

class CrazyGamesRewardedButton : public platform::Component {
public:
    platform::Ref<CrazyGamesVideoAds> crazyGamesVideoAds;

    // Bound to the button's click.
    void ShowRewardedAd();
};

}  // namespace game
