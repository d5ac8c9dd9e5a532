#pragma once
// InterstitialAdManager: listens to the level's win and fail notifications
// while enabled. Every adsCount-th level end of the run (wins and failures
// counted together) shows an interstitial: the web portal's midgame advert
// where the level keeps its portal object (crazyAds), else the one that
// survived from the menu, the video network's where it exists, else the
// mobile service's.
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class CrazyGamesVideoAds;
class GameManager;

// The operation a level end calls.
class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual void VerifyInterstitialAd() = 0;
};

class InterstitialAdManager : public platform::Component, public IInterstitial {
public:
    platform::Ref<GameManager> gameManager;
    platform::Ref<CrazyGamesVideoAds> crazyAds;
    int32_t adsCount = 5;

    void onEnable() override;
    void onDisable() override;

    void VerifyInterstitialAd() override;
    // Level ends counted so far in this run.
    int levelEnds() const;

private:
    platform::Notifier<>::Token won_ = 0, failed_ = 0;
    platform::Ref<GameManager> registeredWith_;
};

}  // namespace game
