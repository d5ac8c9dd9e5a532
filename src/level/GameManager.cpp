/*
 * Runs a level from spawn to reload. awake claims the instance and instantiates the chosen
 * character, so that start can look the player up, measure the distance to the goal and begin the
 * opening freeze. Fixed steps turn the remaining distance into a progress label that never falls
 * back. Winning stores the unlocks and opens the win panel; failing shows the lose panel and waits
 * for a revive before it reloads. A revive outlives the reload through the stored Revived flag,
 * which spawnPlayer consumes.
 */
#include "level/GameManager.hpp"

#include "core/PrefsKeys.hpp"
#include "hazards/DialogSystem.hpp"
#include "player/Player.hpp"
#include "player/SaturatingInt.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/device/Device.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/StoredValues.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <cmath>

namespace game {
using namespace platform;

namespace {

// An absent object or one without a Text is skipped silently, so optional captions need no check
// at the call.
void setLabel(SceneObject* o, const std::string& text) {
    if (!o) return;
    if (Text* t = o->getComponent<Text>()) t->setText(text);
}

// The localized caption (a component of the localization subsystem) takes the
// level name as its phrase argument. Reached through the registry so that the
// level does not depend on that subsystem being built in.
class ValueOnlyContext : public FieldContext {
public:
    // The context only has to carry a plain string: lookups find nothing, and errors reported
    // through it are dropped.
    bool validating() const override { return false; }
    void error(std::string_view) override {}
    void push(std::string_view) override {}
    void pop() override {}
    bool hasObject(std::string_view, const ComponentTest&) override { return false; }
    SceneObject* object(std::string_view) override { return nullptr; }
    const TemplateAsset* findTemplate(std::string_view) override { return nullptr; }
};

// Finds the component by its registered type name and writes the field through reflection. When a
// component's own type() is empty, the registry is asked instead. The loop does not stop at a
// match, so every matching component on the object gets the value; without one nothing happens.
void setCustomText(SceneObject& o, const std::string& value) {
    for (const auto& c : o.components()) {
        const ComponentType* t = c->type() ? c->type() : o.scene().runtime().registry().typeOf(*c);
        if (!t || t->name != "CustomLanguageText") continue;
        if (const FieldInfo* f = t->field("CustomText")) {
            ValueOnlyContext ctx;
            f->apply(*c, nlohmann::json(value), ctx);
        }
    }
}

}  // namespace

// --- Creation and start --------------------------------------------------------

void GameManager::awake() {
    runtime().time().setTargetFrameRate(60);
    // Claimed before the spawn, so that whatever the new character runs at once can already find
    // this manager.
    claimInstance(this);
    runtime().input().setInPlay(true);  // the level's shortcuts read pause
    if (LocalizedText* label = revivePriceLabel.get()) label->setArguments({std::to_string(revivePrice)});
    spawnPlayer();
}

// Joins everything that is lacking with commas, so that one error names it all. spawnPlayer relies
// on an empty result: it then uses the marker and playerFabs without further checks.
std::string GameManager::missingLevelObjects() const {
    std::string missing;
    auto add = [&](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    if (!scene().findByName(kStartMarker)) add(fmt::format("the start marker \"{}\"", kStartMarker));
    if (!scene().findWithTag(kGoalTag)) add(fmt::format("an object tagged \"{}\"", kGoalTag));
    if (playerFabs.empty()) add("character templates in playerFabs");
    return missing;
}

void GameManager::spawnPlayer() {
    // Scene files are refused without marker and goal; this catches levels put together otherwise.
    if (const std::string missing = missingLevelObjects(); !missing.empty()) {
        Log::errorf("GameManager: level scene \"{}\" lacks {}; no player is spawned", scene().name(), missing);
        return;
    }
    PrefsStore& prefs = runtime().prefs();
    int32_t c = prefs.getInt(keys::CurrentPlayer);
    // The stored index may be negative or past the end. With 3 templates 0 to 2 pass, while -1 or
    // 3 falls back to 0, which exists because an empty playerFabs has already returned above.
    if (c < 0 || static_cast<std::size_t>(c) >= playerFabs.size()) {
        Log::errorf("GameManager: \"{}\" = {} names no character (playerFabs holds {}); spawning character 0",
                    keys::CurrentPlayer, c, playerFabs.size());
        c = 0;
    }
    const TemplateRef& fab = playerFabs[static_cast<std::size_t>(c)];
    // The flag is consumed whatever the checkpoint holds: a place that cannot be used must not
    // send every later start back to it.
    const bool revived = prefs.hasKey(keys::Revived);
    prefs.deleteKey(keys::Revived);
    if (revived) {
        // y is read only when x was usable. If either is missing, the spawn falls through to the
        // start marker.
        const auto x = storedWorldCoordinate(prefs, keys::CheckpointX);
        const auto y = x ? storedWorldCoordinate(prefs, keys::CheckpointY) : std::nullopt;
        if (x && y) {
            runtime().instantiate(fab, Vec3{*x, *y, 0.f});
            return;
        }
    }
    const SceneObject* marker = scene().findByName(kStartMarker);
    // The marker is not null here: missingLevelObjects has just found it by the same name.
    runtime().instantiate(fab, marker->transform().position());
}

void GameManager::start() {
    winLocal.reset(scene().findWithTag(kGoalTag));
    sceneNumber = scene().buildIndex();
    player.reset(Player::Instance(runtime()));
    setLabel(uiLevelName.get(), scene().name());
    // The starting distance is the full scale of the progress label. After a revive it is measured
    // from the checkpoint, so progress begins at 0 there too.
    if (winLocal && player)
        maxdistance = Vec3::distance(winLocal->transform().position(), player->transform().position());
    StartGame.invoke();
    startRoutine(startFreeze());
}

// The wait is in real time because scaled time stands still while the scale is 0.
TimedRoutine GameManager::startFreeze() {
    setTimeScale(0.f);
    co_await WaitRealSeconds{kFreezeSeconds};
    // A pause or a dialog opened meanwhile keeps the game stopped; it lets time run itself.
    if (!timeHeldElsewhere()) setTimeScale(1.f);
}

bool GameManager::timeHeldElsewhere() const {
    if (_hasPaused) return true;
    // Dialogs are searched for on each call instead of being tracked, so one opened during the
    // freeze is noticed.
    for (const DialogSystem* dialog : scene().findObjectsOfType<DialogSystem>())
        if (dialog->on) return true;
    return false;
}

void GameManager::onDestroy() {
    // Released first, so that the check below does not find this manager itself.
    releaseInstance(this);
    // The next scene's manager, when it is a level, has claimed play already.
    if (!Instance(runtime())) runtime().input().setInPlay(false);
}

// --- Progress --------------------------------------------------------------------

int32_t GameManager::progressPercent(float p) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    const float percent = 100.f * p;
    return static_cast<int32_t>(std::nearbyint(percent));
}

void GameManager::fixedUpdate() {
    if (!winLocal || !player) return;
    const float d = Vec3::distance(winLocal->transform().position(), player->transform().position());
    // With maxdistance 80 and 30 left, p is 1 - 0.375 = 0.625 and the label shows 62.
    const float p = 1.f - d / maxdistance;
    // A zero maxdistance gives NaN at the goal (0 / 0) and minus infinity elsewhere; both are
    // dropped here. So is a p below the best so far, which is why walking back leaves the label
    // alone. pastDistance starts at 0, so moving farther away than the starting point changes
    // nothing either.
    if (std::isnan(p) || p < pastDistance) return;
    pastDistance = p;
    if (uiProgress) uiProgress->setText(std::to_string(progressPercent(p)));
}

// --- Win ---------------------------------------------------------------------------

void GameManager::WinPhase() {
    // Notified before the panel opens and before WinGame fires; LevelStats closes its run on this
    // call.
    OnWinned.notify();
    PrefsStore& prefs = runtime().prefs();
    prefs.setInt(keys::NewMapUnlocked, keys::kFlagValue);
    if (SceneObject* caption = uiLevelNameFinish.get()) {
        setLabel(caption, "LEVEL " + scene().name() + " COMPLETED");
        setCustomText(*caption, scene().name());
    }
    prefs.setInt(keys::BackingGame, keys::kFlagValue);
    if (piranhasOnMapCount && player) piranhasOnMapCount->setText(std::to_string(player->ThisMapMoney));
    if (uiWin) uiWin->setActive(true);
    WinGame.invoke();
    if (player) player->Win();
    const int32_t level = prefs.getInt(keys::Level);
    // Only a win at or beyond the stored level moves it, by one. With 12 scenes and Level 4,
    // winning scene 4 stores 5; a repeated win then finds 5 > 4 and stops. The second test keeps
    // Level from passing the last index, 11.
    if (level > sceneNumber) return;
    if (level < runtime().sceneCount() - 1) prefs.setInt(keys::Level, level + 1);
}

// --- Failure and revive ------------------------------------------------------------

TimedRoutine GameManager::FailPhase() {
    // The player owns this routine; should the manager go first, the sequence ends.
    const Ref<GameManager> self(this);
    // The manager may be destroyed during any of these waits, so self is tested after each one
    // before a member is touched.
    co_await NextPhysicsStep{};
    if (!self) co_return;
    OnFailed.notify();
    co_await WaitSeconds{delaysToApearRevive};
    if (!self) co_return;
    if (player) player->CanCount = true;
    if (uiLose) uiLose->setActive(true);
    LoseGame.invoke();
    // With the default values the lose panel opens 1 s after OnFailed, the offer lasts 5 s, and
    // the reload follows 0.6 s after that, all in scaled time.
    co_await WaitSeconds{timeToClickOnRevive};
    if (!self) co_return;
    // A late revive may still be waiting for its own reload: accepted 4.5 s into the offer, it
    // reloads at 5.5 s, while this point is reached at 5 s. The flag stops the failure reload from
    // starting as well.
    if (revived) {
        revived = false;
        co_return;
    }
    ReloadButton(kFailReloadDelay, false);
}

// Holding exactly revivePrice is enough. The price is not deducted in this method but in
// PlayerRevive. The Revived key is stored before the reload, so that the next spawnPlayer finds it
// and tries the checkpoint.
void GameManager::ReviveButton() {
    if (!player) return;
    if (player->Money < revivePrice) {
        onDontBuyRevive.invoke();
        return;
    }
    player->Revive();
    onBuyRevive.invoke();
    runtime().prefs().setInt(keys::Revived, keys::kFlagValue);
    ReloadButton(kReviveReloadDelay, true);
}

// Sets the flag that FailPhase reads after its wait, takes the price and closes the lose panel. It
// neither stores the Revived key nor reloads; ReviveButton does both.
void GameManager::PlayerRevive() {
    revived = true;
    if (player) player->RemoveMoney(revivePrice);
    if (uiLose) uiLose->setActive(false);
}

// The revive without a price: it sets the flag and closes the panel as PlayerRevive does, then
// fires the hook, stores the key and reloads as ReviveButton does. The player's money is not
// looked at.
void GameManager::AdRevive() {
    revived = true;
    if (uiLose) uiLose->setActive(false);
    onBuyRevive.invoke();
    runtime().prefs().setInt(keys::Revived, keys::kFlagValue);
    ReloadButton(kReviveReloadDelay, true);
}

void GameManager::ReloadButton(float time, bool isRess) {
    // Time must run before the wait starts, because reloadAfter counts scaled seconds and would
    // not finish at scale 0. isRess only silences reloadButtonFeel; the reload is the same.
    setTimeScale(1.f);
    if (!isRess) reloadButtonFeel.invoke();
    startRoutine(reloadAfter(time));
}

TimedRoutine GameManager::reloadAfter(float seconds) {
    co_await WaitSeconds{seconds};
    runtime().loadScene(sceneNumber);
}

// Has no scaled wait, unlike ReloadButton, so it does not depend on the pause being lifted first.
void GameManager::PauseReloadButton() { runtime().loadScene(sceneNumber); }

// --- Leaving the level ---------------------------------------------------------------

void GameManager::NextSceneButton() {
    nextSceneButtonFeel.invoke();
    PrefsStore& prefs = runtime().prefs();
    // CurrentScene is a stored counter that grows with each press, whichever scene is loaded next.
    prefs.setInt(keys::CurrentScene, saturatingAdd(prefs.getInt(keys::CurrentScene), 1));
    const int count = runtime().sceneCount();
    // With 10 scenes, scene 8 leads to 9; scene 9 is the last, so a random index is drawn instead.
    if (sceneNumber + 1 < count)
        runtime().loadScene(sceneNumber + 1);
    else
        runtime().loadScene(runtime().random().range(0, count));
}

// Unlike QuitGame, this leaves the BackingGame key as it is.
void GameManager::ContinueButton() { runtime().loadScene(0); }

void GameManager::QuitGame() {
    runtime().loadScene(0);
    runtime().prefs().setInt(keys::BackingGame, keys::kFlagValue);
}

// --- Pause and the rest ----------------------------------------------------------------

void GameManager::setTimeScale(float s) { runtime().time().setTimeScale(s); }

void GameManager::pauseGame() {
    // Does not open the menu itself. Once pauseMenu is showing a call does nothing, so the pause
    // has to be requested before the menu is activated.
    if (pauseMenu && pauseMenu->activeInHierarchy()) return;
    _hasPaused = true;
    setTimeScale(0.f);
    if (MoneyUIPause && MoneyUI) MoneyUIPause->setText(MoneyUI->text());
}

// The flag has to go together with the zero scale; left set, it would make the next focus event
// stop time again.
void GameManager::ReturnGame() {
    _hasPaused = false;
    setTimeScale(1.f);
}

// Registered for callers that pass a whole number. It changes the scale only and leaves _hasPaused
// alone.
void GameManager::SetTimeScale(int n) { setTimeScale(static_cast<float>(n)); }

void GameManager::onApplicationFocus(bool focused) {
    // Regaining focus puts the zero scale back while the pause lasts; without a pause the scale is
    // not touched.
    if (focused && _hasPaused) setTimeScale(0.f);
}

void GameManager::onApplicationPause(bool paused) {
    if (paused)
        onPause.invoke();
    else
        onReturn.invoke();
}

// Toggles the main camera's listener, so a second press undoes the first. Without a listener
// nothing happens.
void GameManager::SoundGame() {
    if (AudioListener* listener = AudioListener::ofMainCamera(scene())) listener->setEnabled(!listener->enabled());
}

void GameManager::RateUsButton() { openUrl(isIOS() ? iosStoreUrl : androidStoreUrl); }

// Without a player the amount is dropped, not kept for later.
void GameManager::addPiranha(int amount) {
    if (player) player->AddMoney(amount, true);
}

}  // namespace game

// The strings, not the C++ names, are what a lookup by name matches, so keep them stable when a
// member is renamed.
PLATFORM_REGISTER(GameManager) {
    using game::GameManager;
    r.component<GameManager>("GameManager")
        .field("StartGame", &GameManager::StartGame)
        .field("WinGame", &GameManager::WinGame)
        .field("LoseGame", &GameManager::LoseGame)
        .field("reloadButtonFeel", &GameManager::reloadButtonFeel)
        .field("nextSceneButtonFeel", &GameManager::nextSceneButtonFeel)
        .field("onBuyRevive", &GameManager::onBuyRevive)
        .field("onDontBuyRevive", &GameManager::onDontBuyRevive)
        .field("onPause", &GameManager::onPause)
        .field("onReturn", &GameManager::onReturn)
        .required("playerFabs", &GameManager::playerFabs)
        .required("uiHUD", &GameManager::uiHUD)
        .required("uiWin", &GameManager::uiWin)
        .field("uiLose", &GameManager::uiLose)
        .required("uiProgress", &GameManager::uiProgress)
        .state("winLocal", &GameManager::winLocal)
        .field("uiLevelName", &GameManager::uiLevelName)
        .field("uiLevelNameFinish", &GameManager::uiLevelNameFinish)
        .required("pauseMenu", &GameManager::pauseMenu)
        .required("ReviveImg", &GameManager::ReviveImg)
        .required("MoneyUI", &GameManager::MoneyUI)
        .field("MoneyUIPause", &GameManager::MoneyUIPause)
        .required("piranhasOnMapCount", &GameManager::piranhasOnMapCount)
        .field("revivePrice", &GameManager::revivePrice)
        .field("revivePriceLabel", &GameManager::revivePriceLabel)
        .field("delaysToApearRevive", &GameManager::delaysToApearRevive)
        .field("timeToClickOnRevive", &GameManager::timeToClickOnRevive)
        .state("player", &GameManager::player)
        .state("sceneNumber", &GameManager::sceneNumber)
        .state("pastDistance", &GameManager::pastDistance)
        .state("maxdistance", &GameManager::maxdistance)
        .state("revived", &GameManager::revived)
        .state("_hasPaused", &GameManager::_hasPaused)
        .field("iosStoreUrl", &GameManager::iosStoreUrl)
        .field("androidStoreUrl", &GameManager::androidStoreUrl)
        .method("WinPhase", &GameManager::WinPhase)
        .method("ReviveButton", &GameManager::ReviveButton)
        .method("AdRevive", &GameManager::AdRevive)
        .method("PlayerRevive", &GameManager::PlayerRevive)
        .method("PauseReloadButton", &GameManager::PauseReloadButton)
        .method("NextSceneButton", &GameManager::NextSceneButton)
        .method("ContinueButton", &GameManager::ContinueButton)
        .method("QuitGame", &GameManager::QuitGame)
        .method("pauseGame", &GameManager::pauseGame)
        .method("ReturnGame", &GameManager::ReturnGame)
        .method("SetTimeScale", &GameManager::SetTimeScale)
        .method("SoundGame", &GameManager::SoundGame)
        .method("RateUsButton", &GameManager::RateUsButton)
        .method("addPiranha", &GameManager::addPiranha)
        .sceneCheck([](const platform::SceneQuery& scene) {
            // Looks for the same two objects as missingLevelObjects does at run time, so a change
            // to either rule belongs in both places. Both problems can be reported together.
            std::vector<std::string> problems;
            if (!scene.hasObjectNamed(GameManager::kStartMarker))
                problems.push_back(fmt::format("a level needs its start marker, an object named \"{}\"",
                                               GameManager::kStartMarker));
            if (!scene.hasObjectTagged(GameManager::kGoalTag))
                problems.push_back(fmt::format("a level needs its goal, an object tagged \"{}\"", GameManager::kGoalTag));
            return problems;
        });
}
