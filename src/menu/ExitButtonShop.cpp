/*
 * Keeps the place the shop was entered from and, on exit, invokes the hooks that lead back there.
 * OnEnterShop has to run before OnExitShop for the record to be right; without it the last value,
 * or MainMenu at first, decides the way.
 */
#include "menu/ExitButtonShop.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/ui/Button.hpp"

namespace game {

void ExitButtonShop::OnEnterShop(int type) {
    if (type == static_cast<int>(ShopType::MainMenu) || type == static_cast<int>(ShopType::SelectionChar))
        _type = static_cast<ShopType>(type);
}

// The record is not cleared here, so another exit without a new entry takes the same way back.
void ExitButtonShop::OnExitShop() {
    if (_type == ShopType::SelectionChar) {
        shopOutSelectionChar.invoke();
        // The object is optional: when it is not set, the shop's closing hook has still played.
        if (SelectionCharIn) SelectionCharIn->setActive(true);
    } else {
        shopOutMainMenu.invoke();
        mainMenuIn.invoke();
    }
}

}  // namespace game

PLATFORM_REGISTER(ExitButtonShop) {
    using game::ExitButtonShop;
    r.enumeration<game::ShopType>("ShopType", {"MainMenu", "SelectionChar"});
    r.component<ExitButtonShop>("ExitButtonShop")
        .field("exitShopButton", &ExitButtonShop::exitShopButton)
        .field("shopOutMainMenu", &ExitButtonShop::shopOutMainMenu)
        .field("shopOutSelectionChar", &ExitButtonShop::shopOutSelectionChar)
        .field("mainMenuIn", &ExitButtonShop::mainMenuIn)
        .field("SelectionCharIn", &ExitButtonShop::SelectionCharIn)
        .field("_type", &ExitButtonShop::_type)
        .method("OnEnterShop", &ExitButtonShop::OnEnterShop)
        .method("OnExitShop", &ExitButtonShop::OnExitShop);
}
