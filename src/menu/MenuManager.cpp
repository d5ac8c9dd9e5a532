// The menu's start-up, screens, map state, money labels, level start and the
// outward links. The character operations are in MenuManagerCharacters.cpp.
#include "menu/MenuManager.hpp"

#include "core/PrefsKeys.hpp"
#include "menu/IQuarterSDK.hpp"
#include "menu/charactersmenu.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "player/SaturatingInt.hpp"

#include <string>

namespace game {
using namespace platform;

// Makes this menu the one Instance returns; BuyButton uses that to refresh the money labels after
// a transfer.
void MenuManager::awake() { claimInstance(this); }

void MenuManager::onDestroy() { releaseInstance(this); }

// Brings the menu in line with the preferences. The account component is looked up before
// attMoneyTxt, which asks it for user data, and the stored level is settled before the map state
// is applied from it.
void MenuManager::start() {
    PrefsStore& prefs = runtime().prefs();
    quarterSDK.reset();
    if (SceneObject* app = sdkApp.get())
        for (const auto& c : app->components())
            if (dynamic_cast<IQuarterSDK*>(c.get())) {
                // The first component that implements the interface wins. It is kept as a plain
                // Component reference, which is why accountSdk casts again.
                quarterSDK.reset(c.get());
                break;
            }
    UnlockNewMaps();
    runtime().time().setTargetFrameRate(60);
    runtime().time().setVSyncCount(0);
    // A first start stores level 1, so StartLevel(1) passes its test and LoadMapsUnlocked gets
    // index 0.
    if (!prefs.hasKey(keys::Level)) prefs.setInt(keys::Level, 1);
    grantStartingCharacters();
    attMoneyTxt();
    // A short onMapUnlocked list has been reported; the menu still has to open.
    applyMapState();
    // The presence of BackingGame asks for the last recorded screen instead of screen 0. Deleting
    // the key makes that request count once; the next start without it opens screen 0, and setMenu
    // then records 0 as the last menu.
    if (prefs.hasKey(keys::BackingGame)) {
        setMenu(prefs.getInt(keys::LastMenu));
        prefs.deleteKey(keys::BackingGame);
    } else {
        setMenu(0);
    }
    // A level may have left the clock stopped when it was paused.
    runtime().time().setTimeScale(1.f);
    currentCharacter = prefs.getInt(keys::CurrentPlayer);
    verifyCharacter();
}

// Null when start found no such component, so callers must check the result.
IQuarterSDK* MenuManager::accountSdk() const {
    Component* c = quarterSDK.get();
    return c ? dynamic_cast<IQuarterSDK*>(c) : nullptr;
}

// --- Map ---------------------------------------------------------------------------

void MenuManager::UnlockNewMaps() { runtime().prefs().setInt(keys::NewMapUnlocked, keys::kFlagValue); }

// Replays the hooks of the levels already passed: with "Level" at 4 it invokes entries 0, 1 and 2,
// and with 1 or less none. A missing entry ends the loop, but the hooks before it have already
// run. Counting in 64 bits keeps the subtraction from overflowing at the lowest stored value.
bool MenuManager::applyMapState() {
    const PrefsStore& prefs = runtime().prefs();
    // "Level" is read again before each comparison: a hook may change it.
    for (int64_t i = 0; i < int64_t{prefs.getInt(keys::Level)} - 1; ++i) {
        const EventHook* hook = entry(onMapUnlocked, "onMapUnlocked", i);
        if (!hook) return false;
        hook->invoke();
    }
    return true;
}

// Applies the state of the map, then plays the opening of the newest level if NewMapUnlocked is
// present. With "Level" at 3, that is onMapUnlocked entries 0 and 1, followed by onUnlockLevel
// entry 2.
void MenuManager::LoadMapsUnlocked() {
    if (!applyMapState()) return;
    PrefsStore& prefs = runtime().prefs();
    if (!prefs.hasKey(keys::NewMapUnlocked)) return;
    const EventHook* opening = entry(onUnlockLevel, "onUnlockLevel", int64_t{prefs.getInt(keys::Level)} - 1);
    // Leaving here keeps the key, so the opening stays pending; it is deleted only after its hook
    // has been invoked.
    if (!opening) return;
    opening->invoke();
    prefs.deleteKey(keys::NewMapUnlocked);
}

// A level above the stored one is closed. With "Level" at 2, StartLevel(3) invokes onMapClosed
// entry 3 and loads nothing, while StartLevel(2) loads scene 2. The closed list is indexed by n
// itself, not by n - 1.
void MenuManager::StartLevel(int n) {
    if (runtime().prefs().getInt(keys::Level) < n) {
        if (const EventHook* closed = entry(onMapClosed, "onMapClosed", n)) closed->invoke();
        return;
    }
    startRoutine(LoadGame(n));
}

// Runs as a routine that checks the load once per frame, so the menu keeps running, and the feel
// invoked first can play, while the scene loads.
TimedRoutine MenuManager::LoadGame(int scene) {
    loadSceneFeel.invoke();
    // The new scene replaces this one (and ends this routine) once it is ready.
    const std::shared_ptr<AsyncSceneLoad> load = runtime().loadSceneAsync(scene);
    while (!load->isDone()) co_await NextFrame{};
    if (load->failed()) Log::errorf("MenuManager: level scene {} could not be loaded; the menu stays", scene);
}

// --- Money ---------------------------------------------------------------------------

void MenuManager::AddMoney(int amount) {
    PrefsStore& prefs = runtime().prefs();
    // Saturates rather than wraps: adding 100 to 2147483600 would pass the 32-bit limit and turn a
    // plain sum negative.
    prefs.setInt(keys::Money, saturatingAdd(prefs.getInt(keys::Money), amount));
    attMoneyTxt();
}

// Call it after the balance is stored, as it shows what the preferences hold. Unset labels are
// skipped, and the account refresh follows even when there is no label.
void MenuManager::attMoneyTxt() {
    const PrefsStore& prefs = runtime().prefs();
    for (const Ref<Text>& label : moneyTxt)
        if (Text* t = label.get()) t->setText(std::to_string(prefs.getInt(keys::Money)));
    if (IQuarterSDK* sdk = accountSdk()) sdk->GetUserData();
}

// --- Screens ---------------------------------------------------------------------------

void MenuManager::setMenu(int n) {
    // An index outside the list hides every screen; it is still recorded.
    for (std::size_t i = 0; i < menus.size(); ++i)
        if (SceneObject* screen = menus[i].get()) screen->setActive(n >= 0 && i == static_cast<std::size_t>(n));
    // start reads this back when BackingGame is present.
    runtime().prefs().setInt(keys::LastMenu, n);
}

// Records the screen for a later return without switching to it now, unlike setMenu.
void MenuManager::SetinhaMenu(int n) { runtime().prefs().setInt(keys::LastMenu, n); }

// Sets only the runtime field that PlayButton returns to; the stored LastMenu key is not touched.
void MenuManager::setLastMenu(int n) { currentMenu = n; }

// Shows the character selection on top of whatever is active: unlike setMenu(1), it hides no other
// screen and records nothing.
void MenuManager::CharacterSelect() {
    const Ref<SceneObject>* screen = entry(menus, "menus", 1);
    if (!screen) return;
    // entry only proves that the list is long enough; the reference in that place can still be
    // unset.
    if (!*screen) {
        Log::error("MenuManager: menus entry 1 (the character selection) is not set");
        return;
    }
    (*screen)->setActive(true);
}

// --- Outward links --------------------------------------------------------------------

void MenuManager::InstagramButton() { openUrl(instagramUrl); }

void MenuManager::PrivacyPolicy() { openUrl(privacyPolicyUrl); }

void MenuManager::MoreGamesButton() { openUrl(moreGamesUrl); }

void MenuManager::ExitGame() { runtime().requestQuit(); }

}  // namespace game

PLATFORM_REGISTER(MenuManager) {
    using game::MenuManager;
    r.component<MenuManager>("MenuManager")
        .field("characters", &MenuManager::characters)
        .field("characterPrices", &MenuManager::characterPrices)
        .field("playButton", &MenuManager::playButton)
        .field("buyButton", &MenuManager::buyButton)
        .field("cantBuyCharacter", &MenuManager::cantBuyCharacter)
        .field("buyCharacter", &MenuManager::buyCharacter)
        .field("menus", &MenuManager::menus)
        .field("onMapClosed", &MenuManager::onMapClosed)
        .field("onUnlockLevel", &MenuManager::onUnlockLevel)
        .field("onMapUnlocked", &MenuManager::onMapUnlocked)
        .field("loadSceneFeel", &MenuManager::loadSceneFeel)
        .field("moneyTxt", &MenuManager::moneyTxt)
        .field("currentMenu", &MenuManager::currentMenu)
        .field("currentCharacter", &MenuManager::currentCharacter)
        .field("sdkApp", &MenuManager::sdkApp)
        .field("instagramUrl", &MenuManager::instagramUrl)
        .field("privacyPolicyUrl", &MenuManager::privacyPolicyUrl)
        .field("moreGamesUrl", &MenuManager::moreGamesUrl)
        .method("UnlockNewMaps", &MenuManager::UnlockNewMaps)
        .method("LoadMapsUnlocked", &MenuManager::LoadMapsUnlocked)
        .method("AddMoney", &MenuManager::AddMoney)
        .method("attMoneyTxt", &MenuManager::attMoneyTxt)
        .method("setMenu", &MenuManager::setMenu)
        .method("SetinhaMenu", &MenuManager::SetinhaMenu)
        .method("setLastMenu", &MenuManager::setLastMenu)
        .method("CharacterSelect", &MenuManager::CharacterSelect)
        .method("StartLevel", &MenuManager::StartLevel)
        .method("InstagramButton", &MenuManager::InstagramButton)
        .method("PrivacyPolicy", &MenuManager::PrivacyPolicy)
        .method("MoreGamesButton", &MenuManager::MoreGamesButton)
        .method("ExitGame", &MenuManager::ExitGame)
        .method("setCharacter", &MenuManager::setCharacter)
        .method("EnterCharacterSelect", &MenuManager::EnterCharacterSelect)
        .method("QuitCharacterSelect", &MenuManager::QuitCharacterSelect)
        .method("BuyCharacterButton", &MenuManager::BuyCharacterButton)
        .method("PlayButton", &MenuManager::PlayButton)
        .method("RestorePurchase", &MenuManager::RestorePurchase)
        .afterLoad([](MenuManager& m) {
            // Hooks inside lists carry their place, so logs and tests can tell them apart.
            const std::string at = m.object().path() + "/";
            // Runs after loading because the lists must have their final length. For an object at
            // path "Menu", the first closed-map hook becomes "Menu/onMapClosed/0".
            auto label = [&](std::vector<platform::EventHook>& list, const char* name) {
                for (std::size_t i = 0; i < list.size(); ++i) list[i].setLabel(at + name + "/" + std::to_string(i));
            };
            label(m.onMapClosed, "onMapClosed");
            label(m.onUnlockLevel, "onUnlockLevel");
            label(m.onMapUnlocked, "onMapUnlocked");
        });
}
