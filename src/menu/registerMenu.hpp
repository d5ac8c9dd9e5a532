#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (ButtonDelay, ButtonDelayManager, ButtonShortcut, BuyButton, ExitButtonShop, MenuButtonNavigation, MenuManager, MenuNavigation, MenuScreen, charactersmenu).
void registerMenu(platform::Registry& r);

}  // namespace game
