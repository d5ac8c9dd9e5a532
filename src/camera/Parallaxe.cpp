/*
 * Places background layers at the camera's x times each layer's factor. Creation and every snap of
 * the rig put them straight on their goals, while fixedUpdate closes part of the remaining gap per
 * physics step. Both paths use goalOf and skip empty layer references, and without a camera
 * nothing moves.
 */
#include "camera/Parallaxe.hpp"

#include "camera/Cam.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <algorithm>

namespace game {
using namespace platform;

std::size_t Parallaxe::layerCount() const { return std::min(Camadas.size(), multiplicadores.size()); }

Vec3 Parallaxe::goalOf(std::size_t i) const {
    const SceneObject* layer = Camadas[i].get();
    const float camX = cam ? cam->transform().position().x : 0.f;
    // Factor 0.5 with the camera at x = 12 gives x = 6; returning the layer's own y leaves its
    // height unchanged.
    return {multiplicadores[i] * camX, layer ? layer->transform().position().y : 0.f, 0.f};
}

// A frame of 0.02 s gives 0.4 of the gap; from 0.05 s on the clamp gives 1, so a slow frame cannot
// overshoot.
float Parallaxe::stepFraction(float unscaledFrameSeconds) { return std::clamp(unscaledFrameSeconds * 20.f, 0.f, 1.f); }

void Parallaxe::awake() {
    if (Cam* c = scene().findObjectOfType<Cam>()) cam.reset(&c->object());
    // Layers start where they belong for the camera's first view.
    snapLayers();
}

void Parallaxe::start() {
    // A rig already held means the callback is connected, so it is not added twice.
    if (!cam || rig_) return;
    CameraRig* rig = cam->getComponent<CameraRig>();
    if (!rig) return;
    rig_.reset(rig);
    snapToken_ = rig->onSnap.add([this] { snapLayers(); });
}

void Parallaxe::onDestroy() {
    // The callback captures this component, so it must be removed before the component goes away.
    if (CameraRig* rig = rig_.get()) rig->onSnap.remove(snapToken_);
    rig_.reset();
}

void Parallaxe::snapLayers() {
    if (!cam) return;
    for (std::size_t i = 0; i < layerCount(); ++i)
        if (SceneObject* layer = Camadas[i].get()) layer->transform().setPosition(goalOf(i));
}

void Parallaxe::fixedUpdate() {
    if (!cam) return;
    const float f = stepFraction(runtime().time().unscaledDeltaTime());
    for (std::size_t i = 0; i < layerCount(); ++i) {
        SceneObject* layer = Camadas[i].get();
        if (!layer) continue;
        const Vec3 p = layer->transform().position();
        layer->transform().setPosition(p + (goalOf(i) - p) * f);
    }
}

}  // namespace game

PLATFORM_REGISTER(Parallaxe) {
    using game::Parallaxe;
    r.component<Parallaxe>("Parallaxe")
        .field("cam", &Parallaxe::cam)
        .field("Camadas", &Parallaxe::Camadas)
        .field("multiplicadores", &Parallaxe::multiplicadores)
        .afterLoad([](Parallaxe& p) {
            if (p.Camadas.size() > p.multiplicadores.size())
                platform::Log::errorf(
                    "{}: Parallaxe has {} layers in Camadas but only {} factors in multiplicadores; "
                    "the layers without a factor stay where they are",
                    p.object().path(), p.Camadas.size(), p.multiplicadores.size());
        });
}
