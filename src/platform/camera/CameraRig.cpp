/*
 * Moves a camera object after its target once per late step. start and setTarget only raise
 * snapPending_; the next lateUpdate then jumps to the aim point, and otherwise takes one damped
 * step toward desiredPosition. snapToTarget can also be called directly and takes effect at once.
 */
#include "platform/camera/CameraRig.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <cmath>

namespace platform {
namespace {
// The camera's place on one axis that keeps `aim` within `halfZone` of it.
float clampToZone(float camera, float aim, float halfZone) {
    // A negative zone acts like its positive size. With the camera at 0 and a zone of 2, an aim of
    // 5 gives 3, which leaves the aim on the zone's edge; an aim of 1 leaves the camera at 0.
    const float zone = std::fabs(halfZone);
    const float d = aim - camera;
    if (d > zone) return aim - zone;
    if (d < -zone) return aim + zone;
    return camera;
}
}  // namespace

void CameraRig::setTarget(SceneObject* newTarget) {
    // Compared before the reset below, while the old target is still known. Setting the same
    // target again or clearing it requests no snap.
    if (newTarget != target.get() && snapToNewTarget && newTarget) snapPending_ = true;
    target.reset(newTarget);
}

SceneObject& CameraRig::cameraObjectOrSelf() const {
    SceneObject* o = cameraObject.get();
    return o ? *o : object();
}

Vec2 CameraRig::desiredPosition() const {
    const Vec3 cam = cameraObjectOrSelf().transform().position();
    const SceneObject* t = target.get();
    if (!t) return cam.xy();
    const Vec3 p = t->transform().position();
    const Vec2 aim{p.x + offset.x, p.y + offset.y};
    return {clampToZone(cam.x, aim.x, deadZone.x), clampToZone(cam.y, aim.y, deadZone.y)};
}

void CameraRig::snapToTarget() {
    // Cleared before onSnap runs, so a listener that sets another target there keeps its own snap
    // request.
    snapPending_ = false;
    const SceneObject* t = target.get();
    if (!t) return;
    Transform& cam = cameraObjectOrSelf().transform();
    const Vec3 p = t->transform().position();
    // The dead zone is ignored here: the camera lands on the aim point itself.
    cam.setPosition({p.x + offset.x, p.y + offset.y, cam.position().z});
    onSnap.notify();
}

float CameraRig::damp(float current, float goal, float damping, float dt) {
    // Tested before dt, so zero damping reaches the goal even in a frame of no time, and the
    // division below never sees 0.
    if (damping <= 0) return goal;
    if (dt <= 0) return current;
    // 1 - e^(-dt/T): n frames of dt land where one frame of n*dt would.
    return current + (goal - current) * (1.f - std::exp(-dt / damping));
}

void CameraRig::start() {
    // A target from scene data never passed through setTarget, so the request is made here.
    if (target && snapToNewTarget) snapPending_ = true;
}

void CameraRig::lateUpdate() {
    if (!target) return;
    if (snapPending_) {
        snapToTarget();
        return;
    }
    Transform& cam = cameraObjectOrSelf().transform();
    const Vec3 now = cam.position();
    const Vec2 goal = desiredPosition();
    // Inside the dead zone the goal equals the current position, and the transform is left
    // untouched.
    if (goal == now.xy()) return;
    const float dt = runtime().time().deltaTime();
    cam.setPosition({damp(now.x, goal.x, damping.x, dt), damp(now.y, goal.y, damping.y, dt), now.z});
}

void CameraRig::registerType(Registry& r) {
    r.component<CameraRig>("CameraRig")
        .field("target", &CameraRig::target)
        .field("cameraObject", &CameraRig::cameraObject)
        .field("offset", &CameraRig::offset)
        .field("deadZone", &CameraRig::deadZone)
        .field("damping", &CameraRig::damping)
        .field("snapToNewTarget", &CameraRig::snapToNewTarget)
        .method("SetTarget", &CameraRig::setTarget)
        .method("SnapToTarget", &CameraRig::snapToTarget);
}

}  // namespace platform

PLATFORM_REGISTER(CameraRig) { platform::CameraRig::registerType(r); }
