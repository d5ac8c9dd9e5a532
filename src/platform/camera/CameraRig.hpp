#pragma once
// CameraRig: a follow camera. Every late step it moves the camera object (its
// own object, or `cameraObject`) toward the target plus an offset. The target may
// wander inside the dead zone without moving the camera; past its edge the camera
// closes the remaining distance with exponential damping, which is the same at
// any frame rate. Only x and y change: the camera keeps its depth.
#include "platform/hook/Notifier.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class Registry;

class CameraRig : public Component {
public:
    Ref<SceneObject> target;        // what to follow; empty: the camera stands still
    Ref<SceneObject> cameraObject;  // what to move; empty: this object
    Vec2 offset{};                  // world units from the target to the aim point
    Vec2 deadZone{};                // half-width and half-height (world units) of the free box around the aim
    Vec2 damping{0.25f, 0.25f};     // seconds in which the camera closes 63 % of the gap; 0 snaps
    bool snapToNewTarget = true;    // a new target is framed at once instead of panned to
    // Called right after every snap, so that what follows the camera (background
    // layers) can cut with it in the same frame.
    Notifier<> onSnap;

    void setTarget(SceneObject* newTarget);
    SceneObject* getTarget() const { return target.get(); }
    // Puts the camera on the aim point now (after a teleport, a respawn).
    void snapToTarget();

    // The object that moves.
    SceneObject& cameraObjectOrSelf() const;
    // Where the camera heads this frame: the point that keeps the aim inside the dead zone.
    Vec2 desiredPosition() const;

    // A target set in the scene data is framed on the first frame, like a new one.
    void start() override;
    void lateUpdate() override;

    // One damped move of `current` toward `goal` over dt seconds (damping in seconds).
    static float damp(float current, float goal, float damping, float dt);

    static void registerType(Registry& r);

private:
    bool snapPending_ = false;
};

}  // namespace platform
