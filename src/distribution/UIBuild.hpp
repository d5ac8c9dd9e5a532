#pragma once
// UIBuild: a level's build profile. Keeps the rewarded-advert buttons of the
// win and lose panels of the edition's ad network, shows the on-screen stick
// on touch editions, and moves the points button where the advert buttons of
// the other editions would sit.
#include "distribution/BuildManager.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class RectTransform;
}

namespace game {

class UIBuild : public BuildManager {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // Lose screen.
    ObjectRef buttonLoseVideoAds, buttonLoseAdmob, buttonLoseCrazyGames;
    platform::Ref<platform::RectTransform> buttonPoints;
    ObjectRef textAds;
    float buttonPointsPositionX = 0;  // local x in interface units
    // Language menu.
    ObjectRef languageInitialize;
    // Win screen.
    ObjectRef buttonWinVideoAds, buttonWinAdmob;
    // Joystick.
    ObjectRef joystick, jumpButton;
    // Rewarded adverts.
    ObjectRef videoAdsRewardedWin, videoAdsRewardedLose, adMobRewarded, adMobRewarded2;
    // Web-portal adverts.
    ObjectRef crazyGamesAds, crazyGamesRewardedWin, crazyGamesRewardedLose;

    void IOSComponents() override;
    void QuillfenComponents() override { DisplayQuillfen(); }
    void AndroidComponents() override;
    void StandloneComponents() override { DisplayStandlone(); }
    void WebGLComponents() override { DisplayWebGL(); }

    void DisplayQuillfen();

    // After every profile has run: no edition shows the win panel's second-network button.
    void start() override;

private:
    void ShowJoystick(bool isJoystick);
    void ShowAdmobRewarded(bool isAdmobAds);
    void ShowVideoAdsRewarded(bool isVideoAds);
    void ShowCrazyGamesAds(bool isCrazyGamesAds);
    void NoRewardedAds();
    void SetButtonPointsToNewPosition(float positionX);
    void DisplayMobile();
    void DisplayDesktop(bool isJoystick);
    void DisplayStandlone();
    void DisplayWebGL();
};

}  // namespace game
