/*
 * Runs the registration block of each component type in this folder on the registry it is given.
 * The blocks live in other source files, so each is declared here first and then called from
 * registerMenu. A new type needs a line in both lists.
 */
#include "menu/registerMenu.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(ButtonDelay);
PLATFORM_REGISTERED(ButtonDelayManager);
PLATFORM_REGISTERED(ButtonShortcut);
PLATFORM_REGISTERED(BuyButton);
PLATFORM_REGISTERED(ExitButtonShop);
PLATFORM_REGISTERED(MenuButtonNavigation);
PLATFORM_REGISTERED(MenuManager);
PLATFORM_REGISTERED(MenuNavigation);
PLATFORM_REGISTERED(MenuScreen);
PLATFORM_REGISTERED(charactersmenu);

namespace game {

// A type declared above but left out of these calls is not registered by this function.
void registerMenu(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(ButtonDelay, r);
    PLATFORM_CALL_REGISTER(ButtonDelayManager, r);
    PLATFORM_CALL_REGISTER(ButtonShortcut, r);
    PLATFORM_CALL_REGISTER(BuyButton, r);
    PLATFORM_CALL_REGISTER(ExitButtonShop, r);
    PLATFORM_CALL_REGISTER(MenuButtonNavigation, r);
    PLATFORM_CALL_REGISTER(MenuManager, r);
    PLATFORM_CALL_REGISTER(MenuNavigation, r);
    PLATFORM_CALL_REGISTER(MenuScreen, r);
    PLATFORM_CALL_REGISTER(charactersmenu, r);
}

}  // namespace game
