#pragma once
// LevelBestTime: the best time of one level under its node on the map, from the
// statistics the level keeps; hidden until the level has been won once. Selecting the
// node shows the rest of them on the map's LevelCard.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>

namespace platform {
class Text;
}

namespace game {

class LevelBestTime : public platform::Component {
public:
    int32_t level = 0;                    // the level's build index
    platform::Ref<platform::Text> label;  // shown with the time, hidden without one

    void start() override;

    // Bindable: the node's selection shows and hides the scene's LevelCard, where there is one.
    void ShowCard();
    void HideCard();
};

}  // namespace game
