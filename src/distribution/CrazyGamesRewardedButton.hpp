#pragma once
// CrazyGamesRewardedButton: a web-portal rewarded button; it refers to the
// portal advert object it would show.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class CrazyGamesVideoAds;

class CrazyGamesRewardedButton : public platform::Component {
public:
    platform::Ref<CrazyGamesVideoAds> crazyGamesVideoAds;
};

}  // namespace game
