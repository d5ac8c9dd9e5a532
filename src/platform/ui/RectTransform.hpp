#pragma once
// RectTransform: the layout rectangle of an interface element, relative to the
// rectangle of its parent element (or of its canvas).
//
// The anchors are fractions of the parent rectangle: anchorMin is where the
// element's lower-left corner is pinned, anchorMax its upper-right corner. The
// offsets are distances in canvas units from those pinned corners to the
// element's own corners. The same rectangle can be given the other way round, as
// anchoredPosition (the pivot's place relative to the anchors' pivot point) and
// sizeDelta (how much larger than the anchored area the element is):
//
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
//
// Setting either pair updates the other. The object's transform contributes its
// local scale (about the pivot, children included); its position and rotation do
// not move interface elements.
//
// Designer values: give anchoredPosition + sizeDelta or offsetMin + offsetMax;
// they are applied in the order read (template first, then overrides; inside one
// block alphabetically), after the pivot.
#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Fraction2.hpp"
#include "platform/ui/LayoutVec2.hpp"
#include "platform/ui/Rect.hpp"

namespace platform {

class Canvas;
class Registry;

// A resolved element rectangle in both spaces of the screen.
struct ScreenRect {
    Rect canvasUnits;  // origin at the canvas's lower-left corner
    Rect pixels;       // origin at the screen's lower-left corner
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    // Anchors set from code are stored as given (layout helpers may compute them).
    void setAnchorMin(Vec2 v) { anchorMin_ = v; }
    void setAnchorMax(Vec2 v) { anchorMax_ = v; }
    Vec2 pivot() const { return pivot_; }
    // Keeps anchoredPosition and sizeDelta, so the edges move around the new pivot.
    void setPivot(Vec2 v);

    Vec2 anchoredPosition() const { return anchoredPosition_.value; }
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_.value; }
    void setSizeDelta(Vec2 v);
    Vec2 offsetMin() const { return offsetMin_.value; }
    // Moves the lower-left edge; the upper-right edge stays.
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const { return offsetMax_.value; }
    // Moves the upper-right edge; the lower-left edge stays.
    void setOffsetMax(Vec2 v);

    // The pivot's place in the parent element's own space (origin at the parent's
    // pivot, parent units), with z from the transform; setting it moves the
    // anchored position and sets the transform's z.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);

    // The canvas this element is laid out on (null when none above it).
    Canvas* canvas() const;
    // The element's size in its own units (before scale).
    Vec2 size() const;
    // Resolved through the parent elements up to the canvas. Without a canvas, the
    // parent of the topmost element is the screen at one unit per pixel.
    Rect canvasRect() const;
    Rect pixelRect() const;
    ScreenRect screenRect() const { return {canvasRect(), pixelRect()}; }
    // The pivot's place in canvas units, and moving the element so the pivot lands
    // on a point (the on-screen stick follows the finger this way).
    Vec2 canvasPosition() const;
    void setCanvasPosition(Vec2 point);

    static void registerType(Registry& r);

private:
    // Own local space (origin at the pivot) to canvas units: p -> scale * p + offset.
    struct Mapping {
        Vec2 scale{1, 1};
        Vec2 offset;
        Vec2 apply(Vec2 p) const { return {scale.x * p.x + offset.x, scale.y * p.y + offset.y}; }
    };
    // An element resolved: its rectangle in its own local space, the mapping to
    // canvas units, and the canvas (null: the bare screen).
    struct Frame {
        Rect local;
        Mapping toCanvas;
        const Canvas* canvas = nullptr;
    };
    static Frame frameOf(const SceneObject& object);
    Frame parentFrame() const;
    Frame resolve() const;
    // The anchors' pivot point and the anchored area's size, in the parent's local space.
    void anchorArea(const Rect& parent, Vec2& pivotPoint, Vec2& areaSize) const;
    void syncOffsets();
    void applyLoadedValues();

    Fraction2 anchorMin_{0.5f, 0.5f};
    Fraction2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    LayoutVec2 anchoredPosition_{};
    LayoutVec2 sizeDelta_{{100, 100}};
    LayoutVec2 offsetMin_{{-50, -50}};
    LayoutVec2 offsetMax_{{50, 50}};
};

}  // namespace platform
