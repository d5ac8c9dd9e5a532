#pragma once
// Camera: the orthographic view of the world. The main camera is the first
// enabled one tagged "MainCamera", else the first enabled one (creation order).
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>

namespace platform {

class Scene;

class Camera : public Component {
public:
    float orthographicSize = 5;                  // half the view's height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // what the world is cleared to

    Camera();
    static Camera* main(const Scene& scene);

    uint64_t serial() const { return serial_; }
    void onEnable() override;
    void onDisable() override;

private:
    uint64_t serial_;
};

}  // namespace platform
