#pragma once
// Canvas: the root of an interface. Its children are laid out in canvas units:
// a reference resolution (1920x1080 by default) scaled to the screen, matching
// the width, the height or a blend of the two, as the designer chooses. The
// canvas covers the whole screen; (0, 0) is its lower-left corner.
//
// The screen size belongs to the UiRouter (one screen for all canvases); the
// presenter sets it from the window, headless runs keep 1920x1080.
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Rect.hpp"

#include <cstdint>

namespace platform {

class Registry;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};  // canvas units at scale factor 1
    float matchWidthOrHeight = 0.5f;       // 0: follow the width, 1: the height, between: a blend
    // Instead of the blend: the canvas is never smaller than the reference in either direction
    // (a wider screen adds width, a narrower one height), so a layout made within the reference
    // is whole on every screen.
    bool expand = false;
    int32_t sortingOrder = 0;              // higher draws on top and takes the pointer first

    // Makes sure the runtime routes pointer events to interface elements.
    void awake() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The scale factor for a screen of this size (pixels).
    float scaleFactorFor(Vec2 screenPixels) const;
    Vec2 screenSize() const;  // pixels
    void setScreenSize(float width, float height);
    // The canvas in its own units: (0, 0) to screen size / scale factor.
    Vec2 size() const;
    Rect rect() const { return {0, 0, size().x, size().y}; }

    static void registerType(Registry& r);
};

}  // namespace platform
