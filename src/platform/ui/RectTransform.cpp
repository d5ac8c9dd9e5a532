/*
 * Computes element rectangles from anchors, pivot, position and size. The anchored position and
 * size delta are what layout reads; the offsets are a derived copy that the setters refresh
 * through syncOffsets. resolve and parentFrame call each other up the hierarchy until they meet a
 * canvas or run out of parents, and the public queries convert that result to canvas units or
 * pixels. Nothing is cached, so a change to a parent shows in the next query.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRouter.hpp"

#include <algorithm>
#include <array>

namespace platform {
namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    syncOffsets();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_.value = v;
    syncOffsets();
}

void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_.value = v;
    syncOffsets();
}

void RectTransform::setOffsetMin(Vec2 v) {
    // The size takes the whole shift and the pivot only its share, which keeps offsetMax still.
    // With pivot 0.5, size 100 and position 0, moving offsetMin from -50 to -70 gives size 120 and
    // position -10, so offsetMax stays at 50.
    const Vec2 shift = v - offsetMin_.value;
    sizeDelta_.value = sizeDelta_.value - shift;
    anchoredPosition_.value = anchoredPosition_.value + mul(shift, Vec2{1 - pivot_.x, 1 - pivot_.y});
    syncOffsets();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 shift = v - offsetMax_.value;
    sizeDelta_.value = sizeDelta_.value + shift;
    // The pivot lies the fraction pivot_ of the way from the fixed lower-left edge, so it moves by
    // that part of the shift.
    anchoredPosition_.value = anchoredPosition_.value + mul(shift, pivot_);
    syncOffsets();
}

void RectTransform::syncOffsets() {
    offsetMin_.value = anchoredPosition_.value - mul(sizeDelta_.value, pivot_);
    offsetMax_.value = anchoredPosition_.value + mul(sizeDelta_.value, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

// Runs after loading has written the fields directly, pivot included. The values are copied out
// first because each setter recomputes the offsets and would overwrite loaded ones still waiting
// their turn.
void RectTransform::applyLoadedValues() {
    struct Loaded {
        uint64_t stamp;
        void (RectTransform::*set)(Vec2);
        Vec2 value;
    };
    std::array<Loaded, 4> loaded{{
        {anchoredPosition_.stamp, &RectTransform::setAnchoredPosition, anchoredPosition_.value},
        {sizeDelta_.stamp, &RectTransform::setSizeDelta, sizeDelta_.value},
        {offsetMin_.stamp, &RectTransform::setOffsetMin, offsetMin_.value},
        {offsetMax_.stamp, &RectTransform::setOffsetMax, offsetMax_.value},
    }};
    // Cleared so that a later load applies only the values it reads itself.
    anchoredPosition_.stamp = sizeDelta_.stamp = offsetMin_.stamp = offsetMax_.stamp = 0;
    // Order matters because a later value adjusts what earlier ones left. On a default element,
    // offsetMax -10 followed by offsetMin 10 first gives size 40 and position -30, then size -20
    // and position 0.
    std::sort(loaded.begin(), loaded.end(), [](const Loaded& a, const Loaded& b) { return a.stamp < b.stamp; });
    // Offsets read from data are not yet consistent with the position and size.
    syncOffsets();
    for (const Loaded& l : loaded)
        if (l.stamp != 0) (this->*l.set)(l.value);
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(); }

// The object must have a Canvas or a RectTransform, which parentFrame checks before calling. A
// canvas ends the climb with an identity mapping, since its own space is already canvas units.
RectTransform::Frame RectTransform::frameOf(const SceneObject& o) {
    if (const Canvas* c = o.getComponent<Canvas>()) return Frame{c->rect(), {}, c};
    return o.getComponent<RectTransform>()->resolve();
}

RectTransform::Frame RectTransform::parentFrame() const {
    // Ancestors with neither component are passed over, so their scale does not affect the layout.
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>() || o->getComponent<RectTransform>()) return frameOf(*o);
    const UiRouter* router = runtime().findService<UiRouter>();
    const Vec2 screen = router ? router->screenSize() : UiRouter::kDefaultScreen;
    return Frame{{0, 0, screen.x, screen.y}, {}, nullptr};
}

void RectTransform::anchorArea(const Rect& parent, Vec2& pivotPoint, Vec2& areaSize) const {
    const Vec2 lo = parent.min() + mul(anchorMin_, parent.size());
    // With a parent from -100 to 100, anchors 0 and 1 give an area of 200, and pivot 0.5 puts the
    // pivot point at 0. Equal anchors give an area of 0, leaving the size to sizeDelta alone.
    const Vec2 hi = parent.min() + mul(anchorMax_, parent.size());
    areaSize = hi - lo;
    pivotPoint = lo + mul(pivot_, areaSize);
}

RectTransform::Frame RectTransform::resolve() const {
    if (const Canvas* c = object().getComponent<Canvas>()) return Frame{c->rect(), {}, c};
    const Frame parent = parentFrame();
    Vec2 pivotPoint, area;
    anchorArea(parent.local, pivotPoint, area);
    const Vec2 size = area + sizeDelta_.value;
    const Vec3 scale = transform().localScale();
    Frame f;
    // The origin of the local rectangle is the pivot, so scaling leaves the pivot where it is.
    f.local = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    f.toCanvas.scale = mul(parent.toCanvas.scale, Vec2{scale.x, scale.y});
    // The pivot's place is in the parent's space, so the parent's mapping applies, without this
    // element's own scale. With parent scale 2 and offset 100, a pivot at 10 lands on 120.
    f.toCanvas.offset = parent.toCanvas.apply(pivotPoint + anchoredPosition_.value);
    f.canvas = parent.canvas;
    return f;
}

Vec2 RectTransform::size() const { return resolve().local.size(); }

Rect RectTransform::canvasRect() const {
    const Frame f = resolve();
    const Vec2 a = f.toCanvas.apply(f.local.min());
    const Vec2 b = f.toCanvas.apply(f.local.max());
    // A negative scale (a mirrored element) or a negative size swaps the corners.
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::pixelRect() const {
    const Rect r = canvasRect();
    const Canvas* c = canvas();
    // Without a canvas the units are already screen pixels, hence the factor 1.
    const float s = c ? c->scaleFactor() : 1.f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec3 RectTransform::localPosition() const {
    const Frame parent = parentFrame();
    Vec2 pivotPoint, area;
    anchorArea(parent.local, pivotPoint, area);
    // This is the same point that resolve passes through the parent's mapping.
    const Vec2 p = pivotPoint + anchoredPosition_.value;
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::setLocalPosition(Vec3 p) {
    const Frame parent = parentFrame();
    Vec2 pivotPoint, area;
    anchorArea(parent.local, pivotPoint, area);
    setAnchoredPosition(Vec2{p.x, p.y} - pivotPoint);
    // Only z is replaced; the transform's x and y stay as they were, since layout does not use
    // them.
    Vec3 own = transform().localPosition();
    own.z = p.z;
    transform().setLocalPosition(own);
}

Vec2 RectTransform::canvasPosition() const { return resolve().toCanvas.offset; }

void RectTransform::setCanvasPosition(Vec2 point) {
    if (object().getComponent<Canvas>()) return;  // a canvas covers the screen
    const Frame parent = parentFrame();
    Vec2 pivotPoint, area;
    anchorArea(parent.local, pivotPoint, area);
    const Mapping& m = parent.toCanvas;
    if (m.scale.x == 0 || m.scale.y == 0) return;  // a parent scaled to nothing has no inverse
    // Inverts the parent's mapping: with scale 2 and offset 100, the point 120 becomes 10.
    // Subtracting the pivot point then leaves the anchored position.
    const Vec2 local{(point.x - m.offset.x) / m.scale.x, (point.y - m.offset.y) / m.scale.y};
    setAnchoredPosition(local - pivotPoint);
}

void RectTransform::registerType(Registry& r) {
    r.component<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("offsetMin", &RectTransform::offsetMin_)
        .field("offsetMax", &RectTransform::offsetMax_)
        .afterLoad([](RectTransform& t) { t.applyLoadedValues(); });
}

}  // namespace platform

PLATFORM_REGISTER(RectTransform) { platform::RectTransform::registerType(r); }
