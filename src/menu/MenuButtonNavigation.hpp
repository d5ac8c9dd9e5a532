#pragma once
// MenuButtonNavigation: the selection highlight of one button of a
// MenuNavigation row. The navigation calls the feels; scene data may bind them
// too (to pointer hover, for example).
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class MenuButtonNavigation : public platform::Component {
public:
    platform::EventHook onSelected;    // shows the highlight; may be empty
    platform::EventHook onUnselected;  // removes it; may be empty

    // Bindable.
    void SelectedFeel();
    void UnselectedFeel();
};

}  // namespace game
