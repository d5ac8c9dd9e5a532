#pragma once
// InterstitialAdMob: the mobile advertising service's interstitial. Sits in the
// menu scene and survives scene loads (the first copy; later copies remove
// themselves), initializes the service, keeps one interstitial loaded and
// loads the next after each showing.
#include "core/Singleton.hpp"
#include "platform/scene/Component.hpp"
#include "platform/services/AdService.hpp"

#include <string>

namespace game {

class InterstitialAdMob : public platform::Component, public Singleton<InterstitialAdMob> {
public:
    // The one targeting keyword of every interstitial request.
    static constexpr const char* kKeyword = "platform game";

    platform::AdHandle interstitialAd = 0;
    std::string _adUnitId;

    static InterstitialAdMob* Instance(const platform::Runtime& runtime) { return Singleton<InterstitialAdMob>::Instance(runtime); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void LoadInterstitialAd();
    void ShowAd();

private:
    bool kept_ = false;  // the copy that survives; the others do nothing
};

}  // namespace game
