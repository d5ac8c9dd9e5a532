/*
 * Sets up the on-screen controls and rewarded-advert objects for one edition. The edition methods
 * combine a few group switches, and DisplayMobile and DisplayDesktop hold the steps that editions
 * share. The switches overlap: buttonWinAdmob is written by both ShowAdmobRewarded and
 * ShowVideoAdsRewarded, so the last call decides its state. Turning the crazyGames objects off
 * destroys them, so a later call cannot bring them back.
 */
#include "distribution/UIBuild.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void UIBuild::ShowJoystick(bool isJoystick) {
    setActive(joystick, isJoystick);
    setActive(jumpButton, isJoystick);
}

// buttonLoseVideoAds gets the opposite of the flag, so passing false shows that button instead of
// clearing every advert object.
void UIBuild::ShowAdmobRewarded(bool isAdmobAds) {
    setActive(textAds, true);  // whatever the flag: both networks' editions show it
    setActive(adMobRewarded, isAdmobAds);
    setActive(adMobRewarded2, isAdmobAds);
    setActive(buttonWinAdmob, isAdmobAds);
    setActive(buttonLoseAdmob, isAdmobAds);
    setActive(buttonLoseVideoAds, !isAdmobAds);
}

// buttonWinAdmob is the win panel's one rewarded button, whichever network fills it.
void UIBuild::ShowVideoAdsRewarded(bool isVideoAds) {
    setActive(videoAdsRewardedWin, isVideoAds);
    setActive(videoAdsRewardedLose, isVideoAds);
    setActive(buttonWinAdmob, isVideoAds);
}

void UIBuild::ShowCrazyGamesAds(bool isCrazyGamesAds) {
    for (const ObjectRef* o : {&crazyGamesAds, &buttonLoseCrazyGames, &crazyGamesRewardedWin, &crazyGamesRewardedLose})
        if (isCrazyGamesAds)
            setActive(*o, true);
        else
            destroy(*o);
}

// Turns the objects off directly instead of calling ShowAdmobRewarded(false), which would switch
// textAds and buttonLoseVideoAds on.
void UIBuild::NoRewardedAds() {
    setActive(textAds, false);
    ShowVideoAdsRewarded(false);
    for (const ObjectRef* o :
         {&adMobRewarded, &adMobRewarded2, &buttonWinAdmob, &buttonWinVideoAds, &buttonLoseAdmob, &buttonLoseVideoAds})
        setActive(*o, false);
    ShowCrazyGamesAds(false);
}

// Keeps y, replaces x and resets z: with positionX 120, (40, -30, 5) becomes (120, -30, 0). The
// value is absolute, so repeating the call changes nothing.
void UIBuild::SetButtonPointsToNewPosition(float positionX) {
    if (!buttonPoints) return;
    const platform::Vec3 p = buttonPoints->localPosition();
    buttonPoints->setLocalPosition({positionX, p.y, 0});
}

void UIBuild::DisplayMobile() {
    ShowCrazyGamesAds(false);
    setActive(languageInitialize, false);
    components.DisplayComponents(true);
}

void UIBuild::IOSComponents() {
    ShowAdmobRewarded(true);
    ShowVideoAdsRewarded(false);
    DisplayMobile();
}

// The first call turns buttonWinAdmob off and the second turns it on again; swapped, the win panel
// would lose its rewarded button.
void UIBuild::AndroidComponents() {
    ShowAdmobRewarded(false);
    ShowVideoAdsRewarded(true);
    DisplayMobile();
}

// Quillfen passes true and standalone false; the joystick and jump button are the only difference
// between the two.
void UIBuild::DisplayDesktop(bool isJoystick) {
    NoRewardedAds();
    components.DisplayComponents(false);
    setActive(languageInitialize, true);
    ShowJoystick(isJoystick);
    SetButtonPointsToNewPosition(buttonPointsPositionX);
}

void UIBuild::DisplayQuillfen() { DisplayDesktop(true); }

void UIBuild::DisplayStandlone() { DisplayDesktop(false); }

// Repeats some of DisplayDesktop's steps but must not call it: NoRewardedAds would destroy the
// crazyGames objects that are shown here.
void UIBuild::DisplayWebGL() {
    ShowJoystick(false);
    components.DisplayComponents(false);
    setActive(languageInitialize, true);
    ShowAdmobRewarded(false);
    ShowCrazyGamesAds(true);
    ShowVideoAdsRewarded(true);
}

void UIBuild::start() { setActive(buttonWinVideoAds, false); }

}  // namespace game

PLATFORM_REGISTER(UIBuild) {
    using game::UIBuild;
    r.component<UIBuild>("UIBuild")
        .inherits<game::BuildManager>("BuildManager")
        .required("buttonLoseVideoAds", &UIBuild::buttonLoseVideoAds)
        .required("buttonLoseAdmob", &UIBuild::buttonLoseAdmob)
        .required("buttonLoseCrazyGames", &UIBuild::buttonLoseCrazyGames)
        .required("buttonPoints", &UIBuild::buttonPoints)
        .required("textAds", &UIBuild::textAds)
        .field("buttonPointsPositionX", &UIBuild::buttonPointsPositionX)
        .required("languageInitialize", &UIBuild::languageInitialize)
        .required("buttonWinVideoAds", &UIBuild::buttonWinVideoAds)
        .required("buttonWinAdmob", &UIBuild::buttonWinAdmob)
        .required("joystick", &UIBuild::joystick)
        .required("jumpButton", &UIBuild::jumpButton)
        .required("videoAdsRewardedWin", &UIBuild::videoAdsRewardedWin)
        .required("videoAdsRewardedLose", &UIBuild::videoAdsRewardedLose)
        .required("adMobRewarded", &UIBuild::adMobRewarded)
        .required("adMobRewarded2", &UIBuild::adMobRewarded2)
        .required("crazyGamesAds", &UIBuild::crazyGamesAds)
        .required("crazyGamesRewardedWin", &UIBuild::crazyGamesRewardedWin)
        .required("crazyGamesRewardedLose", &UIBuild::crazyGamesRewardedLose)
        .method("DisplayQuillfen", &UIBuild::DisplayQuillfen);
}
