/*
 * Hides an object through a timed routine that Begin starts, with pending letting one wait run at
 * a time.
 */
#include "hazards/DelayedHide.hpp"

#include "platform/reflect/Registry.hpp"

namespace game {

void DelayedHide::Begin() {
    // An inactive object is refused before pending is set, so the flag is not raised for a wait
    // that cannot run.
    if (pending || !object().activeInHierarchy()) return;
    pending = true;
    startRoutine(hideLater());
}

platform::TimedRoutine DelayedHide::hideLater() {
    co_await platform::WaitSeconds{delay};
    // Cleared before hiding, so Begin works again once the object is shown.
    pending = false;
    platform::SceneObject* o = target ? target.get() : &object();
    o->setActive(false);
}

}  // namespace game

PLATFORM_REGISTER(DelayedHide) {
    using game::DelayedHide;
    r.component<DelayedHide>("DelayedHide")
        .field("delay", &DelayedHide::delay)
        .field("target", &DelayedHide::target)
        .field("pending", &DelayedHide::pending)
        .method("Begin", &DelayedHide::Begin);
}
