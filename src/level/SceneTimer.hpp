#pragma once
// Loads a scene after a delay of scaled time, invoking a hook just before.
// Placeholder scenes use it to move on by themselves.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class SceneTimer : public platform::Component {
public:
    float delay = 1.f;       // seconds of scaled time
    int32_t sceneIndex = 0;  // build index to load
    platform::EventHook onTimeUp;
    bool fired = false;

    void start() override;
    // Bindable: loads at once.
    void LoadNow();

private:
    platform::TimedRoutine countDown();
};

}  // namespace game
