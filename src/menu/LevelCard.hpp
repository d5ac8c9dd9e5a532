#pragma once
// LevelCard: what the map knows of the level whose node is selected (by keyboard or
// controller): its number, best time (or that it was never won), the coins of its best
// run of the coins present, and the deaths in it. Hidden while no node is selected and
// each time the map shows; a node's LevelBestTime shows and hides it.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>

namespace platform {
class LocalizedText;
}

namespace game {

class LevelCard : public platform::Component {
public:
    platform::Ref<platform::SceneObject> panel;        // shown with a level's statistics
    platform::Ref<platform::LocalizedText> title;      // "LEVEL {0}"
    platform::Ref<platform::LocalizedText> bestTime;   // "BEST TIME: {0}", hidden before a win
    platform::Ref<platform::SceneObject> notWon;       // shown instead before a win
    platform::Ref<platform::LocalizedText> coins;      // "{0}/{1}", hidden before the level was played
    platform::Ref<platform::LocalizedText> deaths;     // "{0}"
    int32_t shownLevel = 0;                            // 0 while hidden

    void onEnable() override { hide(); }

    void show(int level);
    void hide();
};

}  // namespace game
