#pragma once
// The shop's way out: remembers whether the shop was opened from the main menu
// or from the character selection, and plays the matching way back.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Button;
}

namespace game {

enum class ShopType { MainMenu = 0, SelectionChar = 1 };

class ExitButtonShop : public platform::Component {
public:
    platform::Ref<platform::Button> exitShopButton;  // the exit button itself; kept for the designer
    platform::EventHook shopOutMainMenu;
    platform::EventHook shopOutSelectionChar;
    platform::EventHook mainMenuIn;
    platform::Ref<platform::SceneObject> SelectionCharIn;
    ShopType _type = ShopType::MainMenu;  // runtime

    // 0 = MainMenu, 1 = SelectionChar; any other value leaves the record as it is.
    void OnEnterShop(int type);
    void OnExitShop();
};

}  // namespace game
