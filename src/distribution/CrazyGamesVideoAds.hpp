#pragma once
// CrazyGamesVideoAds: the web portal's advert object of a level or the menu.
// Only the WebGL edition keeps these objects; elsewhere they are destroyed and
// carry data only. A midgame advert freezes the game while it plays (as the
// video network's interstitial does); a rewarded advert watched to the end
// invokes onAdFinished.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class CrazyGamesVideoAds : public platform::Component {
public:
    platform::Ref<platform::SceneObject> crazyAds;
    platform::EventHook onAdFinished;

    // The portal's midgame advert (between levels); the interstitial manager calls it.
    void ShowMidgameAd();
    // The portal's rewarded advert; the reward is onAdFinished.
    void ShowRewardedAd();

private:
    bool frozen_ = false;  // this component set the time scale to 0 for a midgame advert
};

}  // namespace game
