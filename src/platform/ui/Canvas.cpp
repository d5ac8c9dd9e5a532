/*
 * Works out how many screen pixels one canvas unit takes and, from that, the canvas's size in its
 * own units. The screen size is read from the UiRouter on each call and nothing is cached, so a
 * resize or a changed setting shows in the next query.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/UiRouter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Canvas::awake() { runtime().service<UiRouter>(); }

float Canvas::scaleFactorFor(Vec2 screen) const {
    // Each axis falls back on its own, which keeps the divisions below off zero.
    const Vec2 ref{referenceResolution.x > 0 ? referenceResolution.x : 1920.f,
                   referenceResolution.y > 0 ? referenceResolution.y : 1080.f};
    // A factor of 1 keeps log2 off zero and size() from dividing by zero.
    if (screen.x <= 0 || screen.y <= 0) return 1.f;
    // The smaller ratio wins: 2400x1080 against 1920x1080 gives min(1.25, 1) = 1, so the canvas is
    // 2400x1080 units.
    if (expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    // Blending in log space keeps the result fair: a screen twice as wide and half
    // as high as the reference gives 1 at a match of 0.5.
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::screenSize() const {
    // Before a router exists, the default screen stands in.
    if (const UiRouter* router = runtime().findService<UiRouter>()) return router->screenSize();
    return UiRouter::kDefaultScreen;
}

float Canvas::scaleFactor() const { return scaleFactorFor(screenSize()); }

void Canvas::setScreenSize(float width, float height) { runtime().service<UiRouter>().setScreenSize(width, height); }

Vec2 Canvas::size() const {
    const Vec2 screen = screenSize();
    const float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

void Canvas::registerType(Registry& r) {
    r.component<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace platform

PLATFORM_REGISTER(Canvas) { platform::Canvas::registerType(r); }
