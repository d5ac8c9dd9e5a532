/*
 * Makes the panel's character the menu's current one and plays the hook for owned or locked, each
 * time the panel is enabled.
 */
#include "menu/charactersmenu.hpp"

#include "menu/MenuManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {
using namespace platform;

void charactersmenu::onEnable() {
    MenuManager* menu = MenuManager::Instance(runtime());
    // Without a menu there is no ownership to ask about, so neither hook plays.
    if (!menu) {
        Log::errorf("charactersmenu: panel \"{}\" was shown while no MenuManager exists", object().path());
        return;
    }
    // Set before either hook plays, so a callback that reads currentCharacter finds this panel's
    // index.
    menu->currentCharacter = myIndex;
    if (menu->owned(myIndex))
        ImUnlocked.invoke();
    else
        ImLocked.invoke();
}

}  // namespace game

PLATFORM_REGISTER(charactersmenu) {
    using game::charactersmenu;
    r.component<charactersmenu>("charactersmenu")
        .field("myIndex", &charactersmenu::myIndex)
        .field("ImUnlocked", &charactersmenu::ImUnlocked)
        .field("ImLocked", &charactersmenu::ImLocked)
        .field("GetBought", &charactersmenu::GetBought)
        .field("GetSelectedn", &charactersmenu::GetSelectedn)
        .field("TurnOff", &charactersmenu::TurnOff);
}
