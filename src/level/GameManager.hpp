#pragma once
// GameManager: runs one level scene. Spawns the chosen character at the start
// marker (or at the saved checkpoint after a revive), freezes the first 0.7 s of
// real time, keeps the progress label, and carries out the win and failure
// sequences and the buttons of the level's panels.
#include "core/Singleton.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
class LocalizedText;
class Text;
}  // namespace platform

namespace game {

class Player;

class GameManager : public platform::Component, public Singleton<GameManager> {
public:
    // The scene object that marks a fresh start's spawn point (58 characters).
    static constexpr std::string_view kStartMarker = "---- PLAYER ----------------------------------------------";
    static constexpr std::string_view kGoalTag = "WinLocal";
    static constexpr float kFreezeSeconds = 0.7f;  // real time
    static constexpr float kFailReloadDelay = 0.6f;
    static constexpr float kReviveReloadDelay = 1.0f;

    platform::Notifier<> OnWinned;
    platform::Notifier<> OnFailed;
    platform::EventHook StartGame;
    platform::EventHook WinGame;
    platform::EventHook LoseGame;
    platform::EventHook reloadButtonFeel;
    platform::EventHook nextSceneButtonFeel;
    platform::EventHook onBuyRevive;
    platform::EventHook onDontBuyRevive;
    platform::EventHook onPause;
    platform::EventHook onReturn;
    std::vector<platform::TemplateRef> playerFabs;
    platform::Ref<platform::SceneObject> uiHUD;
    platform::Ref<platform::SceneObject> uiWin;
    platform::Ref<platform::SceneObject> uiLose;  // may be absent
    platform::Ref<platform::Text> uiProgress;
    platform::Ref<platform::SceneObject> winLocal;  // found at start
    platform::Ref<platform::SceneObject> uiLevelName;        // may be absent
    platform::Ref<platform::SceneObject> uiLevelNameFinish;  // may be absent
    platform::Ref<platform::SceneObject> pauseMenu;
    platform::Ref<platform::Image> ReviveImg;
    platform::Ref<platform::Text> MoneyUI;
    platform::Ref<platform::Text> MoneyUIPause;  // may be absent
    platform::Ref<platform::Text> piranhasOnMapCount;
    int32_t revivePrice = 50;
    // The revive button's label; it is given revivePrice as its argument, so the price is typed once.
    platform::Ref<platform::LocalizedText> revivePriceLabel;  // may be absent
    float delaysToApearRevive = 1.f;  // seconds of scaled time
    float timeToClickOnRevive = 5.f;  // seconds of scaled time
    platform::Ref<Player> player;     // found at start
    int32_t sceneNumber = 0;          // found at start
    float pastDistance = 0.f;
    float maxdistance = 0.f;
    bool revived = false;
    bool _hasPaused = false;
    // The game's store pages, opened by RateUsButton.
    std::string iosStoreUrl = "https://apps.example.com/ios/platformer";
    std::string androidStoreUrl = "https://apps.example.com/android/platformer";

    static GameManager* Instance(const platform::Runtime& runtime) { return Singleton<GameManager>::Instance(runtime); }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

    void WinPhase();
    // The failure sequence; the dying player runs it as its own routine.
    platform::TimedRoutine FailPhase();
    void ReviveButton();
    void AdRevive();
    void PlayerRevive();
    void ReloadButton(float time, bool isRess);
    void PauseReloadButton();
    void NextSceneButton();
    void ContinueButton();
    void QuitGame();
    void pauseGame();
    void ReturnGame();
    void SetTimeScale(int n);
    void SoundGame();
    void RateUsButton();
    void addPiranha(int amount);

    // 100 x p rounded to the nearest integer, halves to even (62.5 -> 62, 63.5 -> 64).
    static int32_t progressPercent(float p);

private:
    void spawnPlayer();
    // One error line naming what the level lacks; empty when it is complete.
    std::string missingLevelObjects() const;
    void setTimeScale(float s);
    // The pause panel or an open dialog holds the time scale at 0.
    bool timeHeldElsewhere() const;
    platform::TimedRoutine startFreeze();
    platform::TimedRoutine reloadAfter(float seconds);
};

}  // namespace game
