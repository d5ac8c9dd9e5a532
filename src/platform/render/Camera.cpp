/*
 * Enrols each enabled camera in the runtime's RenderList and answers main() from that list. The
 * serial taken at construction grows with every camera, so the lower of two serials belongs to the
 * older one.
 */
#include "platform/render/Camera.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {
namespace {
uint64_t nextCameraSerial = 0;
}

Camera::Camera() : serial_(++nextCameraSerial) {}

Camera* Camera::main(const Scene& scene) {
    const auto* list = scene.runtime().findService<RenderList>();
    // Without a RenderList there is no main camera, so callers must handle null.
    return list ? list->mainCamera() : nullptr;
}

void Camera::onEnable() { runtime().service<RenderList>().add(this); }

void Camera::onDisable() {
    if (auto* list = runtime().findService<RenderList>()) list->remove(this);
}

}  // namespace platform

PLATFORM_REGISTER(Camera) {
    using platform::Camera;
    r.component<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);
}
