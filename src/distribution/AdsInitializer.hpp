#pragma once
// AdsInitializer: initializes the video-advert service once per menu visit and
// then has the interstitial loaded.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/VideoAdService.hpp"

#include <string>

namespace game {

class InterstitialAd;

class AdsInitializer : public platform::Component {
public:
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = true;
    std::string _gameId;
    platform::Ref<InterstitialAd> interstitialAd;

    void start() override;

    void InitializeAds();
    void OnInitializationComplete();
    void OnInitializationFailed(platform::VideoAdInitError error, const std::string& message);
};

}  // namespace game
