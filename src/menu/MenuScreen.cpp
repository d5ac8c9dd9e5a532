/*
 * Registers MenuScreen and exposes its onShown hook under that name.
 */
#include "menu/MenuScreen.hpp"

#include "platform/reflect/Registry.hpp"

PLATFORM_REGISTER(MenuScreen) {
    using game::MenuScreen;
    r.component<MenuScreen>("MenuScreen").field("onShown", &MenuScreen::onShown);
}
