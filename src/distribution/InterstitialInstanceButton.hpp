#pragma once
// InterstitialInstanceButton: for the menu's buttons. A reloaded menu's own
// interstitial components remove themselves as second copies, so buttons that
// targeted them would reach nothing; these calls go to the surviving Instance.
#include "platform/scene/Component.hpp"

namespace game {

class InterstitialInstanceButton : public platform::Component {
public:
    // The video network's interstitial (InterstitialAd.ShowAd).
    void ShowVideoAd();
    // The mobile service's interstitial (InterstitialAdMob.ShowAd).
    void ShowAdMob();
};

}  // namespace game
