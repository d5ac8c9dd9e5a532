/*
 * Waits once from start-up, then hands over to LoadNow, which can also be bound elsewhere to skip
 * the wait.
 */
#include "level/SceneTimer.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

void SceneTimer::start() { startRoutine(countDown()); }

TimedRoutine SceneTimer::countDown() {
    co_await WaitSeconds{delay};
    LoadNow();
}

void SceneTimer::LoadNow() {
    // The flag is set first and the load comes last, so handlers of onTimeUp see fired as true and
    // run before the load is requested.
    fired = true;
    onTimeUp.invoke();
    runtime().loadScene(sceneIndex);
}

}  // namespace game

PLATFORM_REGISTER(SceneTimer) {
    using game::SceneTimer;
    r.component<SceneTimer>("SceneTimer")
        .field("delay", &SceneTimer::delay)
        .field("sceneIndex", &SceneTimer::sceneIndex)
        .field("onTimeUp", &SceneTimer::onTimeUp)
        .field("fired", &SceneTimer::fired)
        .method("LoadNow", &SceneTimer::LoadNow);
}
