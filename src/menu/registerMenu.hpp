#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (BuyButton, ExitButtonShop, MenuManager, MenuScreen, charactersmenu).
void registerMenu(platform::Registry& r);

}  // namespace game
