/*
 * Passes a component's requests on to its object, scene and routine scheduler. Apart from
 * setEnabled and isActiveAndEnabled, these methods need the object to be set already.
 */
#include "platform/scene/Component.hpp"

#include "platform/log/Log.hpp"
#include "platform/routine/RoutineScheduler.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes, and the scene is not told.
    if (!object_ || !object_->attached() || !object_->activeInHierarchy()) return;
    if (on)
        scene().activateComponent(*this);
    else
        scene().deactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

RoutineId Component::startRoutine(TimedRoutine routine) {
    if (!object_->activeInHierarchy()) {
        Log::errorf("a routine cannot start on '{}': the object is inactive", object_->path());
        // The id of value 0 tests as false. The routine is destroyed with the parameter, and since
        // it starts suspended, none of its body has run.
        return {};
    }
    Scene& s = scene();
    return s.routines().start(std::move(routine), *this, object_->handle(), s.time());
}

void Component::stopRoutine(RoutineId id) { scene().routines().stop(id); }
void Component::stopAllRoutines() { scene().routines().stopOwnedBy(*this); }

}  // namespace platform
