/*
 * Captures the frame's physics step and fraction, and builds the camera's view from them.
 */
#include "platform/render/WorldView.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/time/Time.hpp"

namespace platform {

DrawnPlace DrawnPlace::of(const Time& time) {
    return {static_cast<uint64_t>(time.physicsStepCount()), static_cast<float>(time.physicsStepFraction())};
}

Vec2 DrawnPlace::at(const Transform& t) const { return t.drawnPosition(lastStep, fraction).xy(); }

WorldView WorldView::of(const Camera& camera, int width, int height, const DrawnPlace& place) {
    WorldView v;
    v.width = width;
    v.height = height;
    // The camera is placed by the same in-between rule as the things drawn; its plain position
    // could shift against them between physics steps.
    v.center = place.at(camera.object().transform());
    v.orthographicSize = camera.orthographicSize;
    return v;
}

}  // namespace platform
