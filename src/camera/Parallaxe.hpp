#pragma once
// Background layers that scroll at a fraction of the camera's x: factor 1 keeps
// a layer with the camera (far away), 0 pins it to the level, values between
// scroll partly. Only x moves (z is flattened to 0); each layer keeps its height.
#include "platform/camera/CameraRig.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <vector>

namespace game {

class Parallaxe : public platform::Component {
public:
    platform::Ref<platform::SceneObject> cam;                   // the first Cam's object, found on creation
    std::vector<platform::Ref<platform::SceneObject>> Camadas;  // the layers
    std::vector<float> multiplicadores;                         // one factor per layer, same index

    void awake() override;
    // The camera's rig cuts to the player on the first frame (a revived one too):
    // the layers cut with it instead of showing the start's background.
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Where layer i heads for the camera's current x.
    platform::Vec3 goalOf(std::size_t i) const;
    // The share of the remaining gap a layer covers per physics step, for a frame
    // of this many real seconds: 20 per second of frame, at most all of it.
    static float stepFraction(float unscaledFrameSeconds);

private:
    // Layers that have a factor; extra layers are bad data and stay where they are.
    std::size_t layerCount() const;
    void snapLayers();

    platform::Ref<platform::CameraRig> rig_;
    platform::Notifier<>::Token snapToken_{};
};

}  // namespace game
