/*
 * Copies a camera's position and orthographicSize together with the window size, so later camera
 * changes do not affect the returned view.
 */
#include "platform/render/WorldView.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {

WorldView WorldView::of(const Camera& camera, int width, int height) {
    WorldView v;
    v.width = width;
    v.height = height;
    v.center = camera.object().transform().position().xy();
    v.orthographicSize = camera.orthographicSize;
    return v;
}

}  // namespace platform
