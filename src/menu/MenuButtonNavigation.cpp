/*
 * Plays a designer hook when a button gains or loses the selection; an empty hook is skipped, and
 * no selected state is kept, so a repeated call plays its hook again.
 */
#include "menu/MenuButtonNavigation.hpp"

#include "platform/reflect/Registry.hpp"

namespace game {

void MenuButtonNavigation::SelectedFeel() {
    if (!onSelected.empty()) onSelected.invoke();
}

void MenuButtonNavigation::UnselectedFeel() {
    if (!onUnselected.empty()) onUnselected.invoke();
}

}  // namespace game

PLATFORM_REGISTER(MenuButtonNavigation) {
    using game::MenuButtonNavigation;
    r.component<MenuButtonNavigation>("MenuButtonNavigation")
        .field("onSelected", &MenuButtonNavigation::onSelected)
        .field("onUnselected", &MenuButtonNavigation::onUnselected)
        .method("SelectedFeel", &MenuButtonNavigation::SelectedFeel)
        .method("UnselectedFeel", &MenuButtonNavigation::UnselectedFeel);
}
