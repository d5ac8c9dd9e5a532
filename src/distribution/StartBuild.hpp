#pragma once
// StartBuild: the menu's build profile. Shows the shop items, the language menu
// and the menu items of the edition, moves the coin panel and the characters
// button, and keeps only the edition's advert, storefront and web-portal objects.
#include "distribution/BuildManager.hpp"
#include "platform/scene/Ref.hpp"

#include <vector>

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace game {

class StartBuild : public BuildManager {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // Shop.
    std::vector<ObjectRef> creditCardItens;
    // Main menu.
    platform::Ref<platform::Button> quitButton;
    platform::Ref<platform::RectTransform> shotButton1;
    platform::Ref<platform::RectTransform> theKindrelButton;
    std::vector<ObjectRef> mainMenuItens;
    // Option menu.
    ObjectRef policyText, restoreText, policyButton, restoreButton;
    // Language menu.
    ObjectRef languageLabel, languageButton, languageInitialize;
    // Character selection.
    ObjectRef shotButton2;
    // Coin panel.
    std::vector<platform::Ref<platform::RectTransform>> coinMain;
    // Second ad network.
    ObjectRef videoAds, videoAdsInitialize;
    // Account currency panel; quartesSdkInitialize may be absent.
    ObjectRef quartesSdk, quartesSdkInitialize;
    // Mobile interstitial.
    ObjectRef adMobInterstitial;
    // Rewards storefront.
    ObjectRef scutiManager;
    // Web portal.
    ObjectRef crazyGames;

    static constexpr float kCoinOffsetScale = 2.6f;

    void IOSComponents() override { DisplayIOS(); }
    void QuillfenComponents() override { DisplayQuillfen(); }
    void AndroidComponents() override { DisplayAndroid(); }
    void StandloneComponents() override { DisplayQuillfen(); }
    void WebGLComponents() override { DisplayWebGL(); }

private:
    void DisplayMenuLanguage(bool isDisplay);
    void DisplayVideoAds(bool isDisplay);
    void DisplayQuartesAds(bool isDisplay);
    void DisplayMainMenuItens(bool isDisplay);
    void DisplayCreditCardItens(bool isDisplay);
    void DisplayOptionMenuButtons(bool isDisplay);
    void DisplayCoinItens(bool isDisplay);
    void SetMenuButtonPositionOnQuillfen();
    void DisplayMobile();
    void DisplayAndroid();
    void DisplayIOS();
    void DisplayQuillfen();
    void DisplayStandlone() { DisplayQuillfen(); }
    void DisplayWebGL();
};

}  // namespace game
