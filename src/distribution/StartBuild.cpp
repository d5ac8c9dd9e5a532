/*
 * Switches the menu's objects on and off to match the edition. The overrides of BuildManager lead
 * to DisplayAndroid, DisplayIOS, DisplayQuillfen or DisplayWebGL, and the standalone edition
 * shares the Quillfen profile. Android and iOS first set their own advert objects, then pass
 * through DisplayMobile for all they have in common. Each of the four paths moves the coin panel
 * once, so running a second profile in the same load would move it again.
 */
#include "distribution/StartBuild.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void StartBuild::DisplayMenuLanguage(bool isDisplay) {
    setActive(languageLabel, isDisplay);
    setActive(languageButton, isDisplay);
    setActive(languageInitialize, isDisplay);
}

void StartBuild::DisplayVideoAds(bool isDisplay) {
    setActive(videoAds, isDisplay);
    setActive(videoAdsInitialize, isDisplay);
}

void StartBuild::DisplayQuartesAds(bool isDisplay) {
    setActive(quartesSdk, isDisplay);
    setActive(quartesSdkInitialize, isDisplay);  // left alone when the scene has none
}

void StartBuild::DisplayMainMenuItens(bool isDisplay) {
    for (auto& o : mainMenuItens) setActive(o, isDisplay);
}

void StartBuild::DisplayCreditCardItens(bool isDisplay) {
    for (auto& o : creditCardItens) setActive(o, isDisplay);
}

void StartBuild::DisplayOptionMenuButtons(bool isDisplay) {
    setActive(policyText, isDisplay);
    setActive(restoreText, isDisplay);
    setActive(policyButton, isDisplay);
    setActive(restoreButton, isDisplay);
}

// The flag takes no part: the panel is laid out for the designed offsets and
// every call lifts it again, so it is called once per load.
void StartBuild::DisplayCoinItens(bool /*isDisplay*/) {
    for (auto& rect : coinMain) {
        if (!rect) continue;
        const platform::Vec2 o = rect->offsetMin();
        // Only y is scaled and the result is written back over its own input: an offset of (10,
        // 50) becomes (10, 130), and another call would make it (10, 338).
        rect->setOffsetMin({o.x, o.y * kCoinOffsetScale});
    }
}

void StartBuild::SetMenuButtonPositionOnQuillfen() {
    // Copies the position of shotButton1, which both callers then hide, so theKindrelButton takes
    // over the vacated place. If either is absent, nothing moves.
    if (theKindrelButton && shotButton1) theKindrelButton->setAnchoredPosition(shotButton1->anchoredPosition());
}

// The part shared by Android and iOS. It leaves the quit button, scutiManager and the option
// menu's buttons alone, so on mobile these keep the state the scene gave them.
void StartBuild::DisplayMobile() {
    components.DisplayComponents(false);
    // DisplayWebGL is the one profile that uses this object, so the others destroy it instead of
    // hiding it.
    destroy(crazyGames);
    DisplayCreditCardItens(true);
    DisplayQuartesAds(false);
    DisplayMainMenuItens(true);
    DisplayMenuLanguage(true);
    DisplayCoinItens(false);
}

void StartBuild::DisplayAndroid() {
    // Android shows the videoAds objects and hides adMobInterstitial; DisplayIOS does the exact
    // reverse.
    setActive(adMobInterstitial, false);
    DisplayVideoAds(true);
    DisplayMobile();
}

void StartBuild::DisplayIOS() {
    setActive(adMobInterstitial, true);
    DisplayVideoAds(false);
    DisplayMobile();
}

// Unlike the mobile profiles, this one hides both advert sources, the storefront and the option
// menu's policy and restore entries. It does not touch creditCardItens, so those stay as the scene
// has them.
void StartBuild::DisplayQuillfen() {
    setActive(adMobInterstitial, false);
    components.DisplayComponents(false);
    destroy(crazyGames);
    DisplayMenuLanguage(true);
    DisplayVideoAds(false);
    DisplayQuartesAds(false);
    DisplayMainMenuItens(true);
    SetMenuButtonPositionOnQuillfen();
    // shotButton1 refers to a RectTransform, not to a scene object, so it needs its own null check
    // and is switched through its object.
    if (shotButton1) shotButton1->object().setActive(false);
    setActive(shotButton2, false);
    setActive(scutiManager, false);
    DisplayCoinItens(false);
    DisplayOptionMenuButtons(false);
}

void StartBuild::DisplayWebGL() {
    setActive(crazyGames, true);
    // Portals run in a page: no quitting. The whole button goes (its icon and label too, and
    // with it the navigation stop), not only its picture; its neighbours keep their places.
    if (quitButton) {
        quitButton->setInteractable(false);
        quitButton->object().setActive(false);
    }
    setActive(adMobInterstitial, false);
    components.DisplayComponents(false);
    DisplayMenuLanguage(true);
    DisplayVideoAds(false);
    DisplayQuartesAds(false);
    DisplayMainMenuItens(true);
    // Used here as well, despite its name: the web edition hides the same two shot buttons as
    // DisplayQuillfen and needs the same move.
    SetMenuButtonPositionOnQuillfen();
    if (shotButton1) shotButton1->object().setActive(false);
    setActive(shotButton2, false);
    setActive(scutiManager, false);
    DisplayCoinItens(false);
    DisplayOptionMenuButtons(false);
}

}  // namespace game

PLATFORM_REGISTER(StartBuild) {
    using game::StartBuild;
    // quartesSdkInitialize is registered with field, unlike the other single references, because a
    // scene may lack it; the lists use field too and may be empty, as the loops above then do
    // nothing.
    r.component<StartBuild>("StartBuild")
        .inherits<game::BuildManager>("BuildManager")
        .field("creditCardItens", &StartBuild::creditCardItens)
        .required("quitButton", &StartBuild::quitButton)
        .required("shotButton1", &StartBuild::shotButton1)
        .required("theKindrelButton", &StartBuild::theKindrelButton)
        .field("mainMenuItens", &StartBuild::mainMenuItens)
        .required("policyText", &StartBuild::policyText)
        .required("restoreText", &StartBuild::restoreText)
        .required("policyButton", &StartBuild::policyButton)
        .required("restoreButton", &StartBuild::restoreButton)
        .required("languageLabel", &StartBuild::languageLabel)
        .required("languageButton", &StartBuild::languageButton)
        .required("languageInitialize", &StartBuild::languageInitialize)
        .required("shotButton2", &StartBuild::shotButton2)
        .field("coinMain", &StartBuild::coinMain)
        .required("videoAds", &StartBuild::videoAds)
        .required("videoAdsInitialize", &StartBuild::videoAdsInitialize)
        .required("quartesSdk", &StartBuild::quartesSdk)
        .field("quartesSdkInitialize", &StartBuild::quartesSdkInitialize)
        .required("adMobInterstitial", &StartBuild::adMobInterstitial)
        .required("scutiManager", &StartBuild::scutiManager)
        .required("crazyGames", &StartBuild::crazyGames);
}
