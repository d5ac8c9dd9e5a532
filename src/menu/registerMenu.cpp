#include "menu/registerMenu.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(BuyButton);
PLATFORM_REGISTERED(ExitButtonShop);
PLATFORM_REGISTERED(MenuManager);
PLATFORM_REGISTERED(MenuScreen);
PLATFORM_REGISTERED(charactersmenu);

namespace game {

void registerMenu(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(BuyButton, r);
    PLATFORM_CALL_REGISTER(ExitButtonShop, r);
    PLATFORM_CALL_REGISTER(MenuManager, r);
    PLATFORM_CALL_REGISTER(MenuScreen, r);
    PLATFORM_CALL_REGISTER(charactersmenu, r);
}

}  // namespace game
