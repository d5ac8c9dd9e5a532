#pragma once
// MenuManager: the controller of the menu scene. Decides which screen shows when
// the scene starts, keeps the money labels, gives the level map its state, starts
// a level by loading its scene in the background, opens the outward links, and
// runs the character selection and shop (MenuManagerCharacters.cpp).
//
// Levels never call it: they leave their news in the preferences ("Level",
// "NewMapUnlocked", "BackingGame", "Money") and the menu reads them at start-up.
#include "core/Singleton.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class charactersmenu;
class IQuarterSDK;
class UIMisc;

class MenuManager : public platform::Component, public Singleton<MenuManager> {
public:
    static constexpr float kEnterDelay = 0.22f;  // seconds of scaled time before a shop button shows

    // --- Character shop ---
    std::vector<platform::Ref<charactersmenu>> characters;  // by character index
    std::vector<int32_t> characterPrices;                   // by character index
    platform::Ref<platform::Button> playButton;             // carries a UIMisc
    platform::Ref<platform::Button> buyButton;              // carries a UIMisc and a price label
    platform::EventHook cantBuyCharacter;
    platform::EventHook buyCharacter;

    // --- Map management ---
    std::vector<platform::Ref<platform::SceneObject>> menus;  // 0: first screen, 1: character selection
    std::vector<platform::EventHook> onMapClosed;             // by level scene index
    std::vector<platform::EventHook> onUnlockLevel;           // by "Level" - 1
    std::vector<platform::EventHook> onMapUnlocked;           // 0 .. "Level" - 2
    platform::EventHook loadSceneFeel;

    // --- Status ---
    std::vector<platform::Ref<platform::Text>> moneyTxt;
    int32_t currentMenu = 0;       // runtime: where PlayButton returns to
    int32_t currentCharacter = 0;  // runtime: the character being shown

    // --- Account currency ---
    platform::Ref<platform::SceneObject> sdkApp;  // may be absent
    // Found on sdkApp at start-up: the component that implements IQuarterSDK.
    platform::Ref<platform::Component> quarterSDK;

    // --- Outward links (configuration, opened through the guarded launcher) ---
    std::string instagramUrl = "https://social.example.com/platformer";
    std::string privacyPolicyUrl = "https://www.example.com/platformer/privacy";
    std::string moreGamesUrl = "https://www.example.com/platformer/more-games";

    static MenuManager* Instance(const platform::Runtime& runtime) { return Singleton<MenuManager>::Instance(runtime); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Map and screens.
    void UnlockNewMaps();
    void LoadMapsUnlocked();
    void AddMoney(int amount);
    void attMoneyTxt();
    void setMenu(int n);
    void SetinhaMenu(int n);
    void setLastMenu(int n);
    void CharacterSelect();
    void StartLevel(int n);
    void InstagramButton();
    void PrivacyPolicy();
    void MoreGamesButton();
    void ExitGame();

    // Characters.
    void setCharacter(int n);
    void EnterCharacterSelect();
    void QuitCharacterSelect();
    void BuyCharacterButton();
    void PlayButton();
    void RestorePurchase();

    // Whether the character with this index is owned (its "Ch" key is present).
    bool owned(int index) const;
    // Gives characters 0, 1 and 2 on the first start (when Ch1 is absent).
    void grantStartingCharacters();
    // The account-currency component found on sdkApp, or null.
    IQuarterSDK* accountSdk() const;

private:
    void verifyCharacter();
    platform::TimedRoutine LoadGame(int scene);
    platform::TimedRoutine waitEnter();
    // Applies onMapUnlocked[0 .. "Level" - 2]; false (after one error line) when the list is short.
    bool applyMapState();
    // The entry `index` of a designer list, or null after one error line naming the list and the index.
    template <class T>
    T* entry(std::vector<T>& list, std::string_view listName, int64_t index) const;
    charactersmenu* currentPanel(std::string_view operation);
    UIMisc* buttonMisc(const platform::Ref<platform::Button>& button, std::string_view fieldName) const;
    void showButton(const platform::Ref<platform::Button>& button, std::string_view fieldName, bool show) const;
};

template <class T>
T* MenuManager::entry(std::vector<T>& list, std::string_view listName, int64_t index) const {
    // A list shorter than the data needs is a configuration error: say which and stop there.
    if (index < 0 || static_cast<uint64_t>(index) >= list.size()) {
        platform::Log::errorf("MenuManager: {} has no entry {} (it holds {})", listName, index, list.size());
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace game
