#pragma once
// A countdown label: when it runs out the player loses one health point. Winning
// or losing the level switches it off; a timer switched off and on again counts
// down from what was left.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>

namespace platform {
class Text;
}

namespace game {

class TimerMisc : public platform::Component {
public:
    int32_t time = 0;  // seconds left in the budget
    platform::EventHook timeFinishedFeel;
    platform::Ref<platform::Text> myText;
    int32_t i = 0;  // seconds counted since the current countdown began

    void onEnable() override;
    void start() override;
    void onDisable() override;

    // Subscribed to the level's win and lose hooks.
    void turnOff();

private:
    platform::TimedRoutine countDown();
    void show(int32_t seconds);

    platform::RoutineId routine_{};
};

}  // namespace game
