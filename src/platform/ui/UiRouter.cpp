/*
 * Finds which element a pointer press lands on and delivers the pointer's later events to the same
 * handler. Canvases are gathered from the scene and sorted bottom first; drawing walks that order
 * forwards and hit testing backwards, so what is drawn last is hit first. Pointer positions arrive
 * in the units of the lowest canvas and are converted for the canvas concerned. A press records a
 * capture, which drags look up and the release removes; loading a scene drops all captures.
 */
#include "platform/ui/UiRouter.hpp"

#include "platform/log/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// Images and texts can opt out through raycastTarget, while an enabled pointer handler takes
// presses even with nothing visible on it.
bool takesPresses(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
    }
    return false;
}

// No rectangle means the element itself cannot be hit, though its children still can.
std::optional<Rect> elementRect(const SceneObject& o) {
    if (const Canvas* c = o.getComponent<Canvas>()) return c->rect();
    if (const RectTransform* t = o.getComponent<RectTransform>()) return t->canvasRect();
    return std::nullopt;
}

// Children above parents, later siblings above earlier ones.
SceneObject* topmost(SceneObject& node, Vec2 p, bool isRoot) {
    if (!node.activeInHierarchy() || node.destroyed()) return nullptr;
    if (!isRoot && node.getComponent<Canvas>()) return nullptr;  // a nested canvas is tested on its own
    const auto& kids = node.children();
    // Children are tested before the node's own rectangle, so a child that sticks out of its
    // parent can still be hit there.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (SceneObject* hit = topmost(**it, p, false)) return hit;
    if (!takesPresses(node)) return nullptr;
    const std::optional<Rect> r = elementRect(node);
    return r && r->contains(p) ? &node : nullptr;
}

void collect(SceneObject& node, bool isRoot, std::vector<SceneObject*>& out) {
    if (!node.activeInHierarchy() || node.destroyed()) return;
    // A nested canvas is drawn in its own turn from the sorted list. If its Canvas component is
    // disabled, it is not in that list and its whole subtree stays undrawn.
    if (!isRoot && node.getComponent<Canvas>()) return;
    out.push_back(&node);
    for (SceneObject* child : node.children()) collect(*child, false, out);
}

}  // namespace

UiRouter::UiRouter(Runtime& runtime) : runtime_(runtime) {}

void UiRouter::setScreenSize(float width, float height) {
    // A zero or negative size is ignored and the last valid one stays.
    if (width > 0 && height > 0) screen_ = {width, height};
}

const std::vector<Canvas*>& UiRouter::sortedCanvases() const {
    // Kept between calls so that routing a drag every frame does not allocate.
    canvases_.clear();
    for (const auto& o : runtime_.scene().objects())
        if (!o->destroyed() && o->activeInHierarchy())
            if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) canvases_.push_back(c);
    // The stable sort keeps canvases with equal sortingOrder in scene order, so the later one lies
    // on top.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases_;
}

// Returns a copy, because the shared list is rebuilt by the next query.
std::vector<Canvas*> UiRouter::canvasesInDrawOrder() const { return sortedCanvases(); }

void UiRouter::drawOrder(const Canvas& canvas, std::vector<SceneObject*>& out) {
    collect(canvas.object(), true, out);
}

float UiRouter::pointerScale() const {
    const std::vector<Canvas*>& canvases = sortedCanvases();
    return canvases.empty() ? 1.f : canvases.front()->scaleFactor();
}

Vec2 UiRouter::windowToCanvas(Vec2 windowPixels) const {
    const float s = pointerScale();
    // Window y runs downwards and canvas y upwards, hence the flip. With a screen height of 1080
    // and scale 2, the window point (200, 80) becomes (100, 500).
    return {windowPixels.x / s, (screen_.y - windowPixels.y) / s};
}

PointerEvent UiRouter::inCanvasUnits(const PointerEvent& e, const Canvas* canvas) const {
    if (!canvas) return e;
    PointerEvent out = e;
    // Going through pixels, 100 units at a primary scale of 2 are 200 pixels, which is 200 units
    // on a canvas of scale 1.
    const float factor = pointerScale() / canvas->scaleFactor();
    out.x *= factor;
    out.y *= factor;
    return out;
}

// The pointer is in units of the lowest canvas. The topmost canvas with a hit settles the result,
// even when no handler is found there.
UiRouter::Target UiRouter::targetAt(Vec2 pointer, SceneObject** hitOut) const {
    if (hitOut) *hitOut = nullptr;
    const std::vector<Canvas*>& canvases = sortedCanvases();
    const float primary = canvases.empty() ? 1.f : canvases.front()->scaleFactor();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        const float factor = primary / canvas.scaleFactor();
        SceneObject* hit = topmost(canvas.object(), {pointer.x * factor, pointer.y * factor}, true);
        if (!hit) continue;
        if (hitOut) *hitOut = hit;
        // Climbs from the hit element to the nearest enabled handler, so a press on a label inside
        // a button reaches the button.
        for (SceneObject* o = hit; o; o = o->parent()) {
            for (const auto& c : o->components())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled())
                    return Target{c.get(), h, &canvas};
            if (o == &canvas.object()) break;  // presses do not leave their canvas
        }
        return Target{nullptr, nullptr, &canvas};  // swallowed by an element without a handler
    }
    return {};
}

// Gives the element under the pointer itself, which may be a child of the one whose handler would
// get the press.
SceneObject* UiRouter::hitTest(Vec2 pointer) const {
    SceneObject* hit = nullptr;
    targetAt(pointer, &hit);
    return hit;
}

// Gives the captured handler only while its component still exists and is active. The canvas is
// looked up afresh and is written only in that case.
PointerHandler* UiRouter::live(const Capture& capture, const Canvas** canvasOut) {
    Component* c = capture.component.get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    *canvasOut = c->object().getComponentInParent<Canvas>();
    return dynamic_cast<PointerHandler*>(c);
}

void UiRouter::route(const PointerEvent& event) {
    auto capture = std::find_if(captures_.begin(), captures_.end(),
                                [&](const Capture& c) { return c.pointerId == event.pointerId; });
    const Canvas* canvas = nullptr;
    switch (event.phase) {
        case PointerPhase::Down: {
            // The old capture goes without an onPointerUp, leaving at most one capture per pointer
            // id.
            if (capture != captures_.end()) captures_.erase(capture);  // a lost release
            const Target t = targetAt({event.x, event.y}, nullptr);
            if (!t.handler) return;
            // Recorded before the handler runs, so captures_ is already complete if the handler
            // leads back into the router.
            captures_.push_back(Capture{event.pointerId, Ref<Component>(t.component)});
            t.handler->onPointerDown(inCanvasUnits(event, t.canvas));
            return;
        }
        case PointerPhase::Drag: {
            if (capture == captures_.end()) return;
            // No hit test is made here. While the handler is inactive its drags are dropped, but
            // the capture stays, so they resume if it becomes active again before the release.
            if (PointerHandler* h = live(*capture, &canvas)) h->onDrag(inCanvasUnits(event, canvas));
            return;
        }
        case PointerPhase::Up: {
            if (capture == captures_.end()) return;
            // Copied because erasing invalidates the iterator, and erased before the callbacks so
            // that they find the press already ended.
            const Capture taken = *capture;
            captures_.erase(capture);
            PointerHandler* h = live(taken, &canvas);
            if (!h) return;
            const PointerEvent local = inCanvasUnits(event, canvas);
            h->onPointerUp(local);
            // The release handler may have hidden or destroyed the element.
            if (!live(taken, &canvas)) return;
            // Compares handlers rather than hit elements, so pressing a button's label and
            // releasing on its background still clicks. The raw event is used since targetAt
            // expects units of the lowest canvas.
            if (targetAt({event.x, event.y}, nullptr).component == taken.component.get()) h->onPointerClick(local);
            return;
        }
    }
}

// Presses the button directly, without a hit test, so a button covered by another element is
// reached too. The result is whatever press returns.
bool UiRouter::clickPath(std::string_view path) {
    SceneObject* o = runtime_.scene().findByPath(path);
    if (!o) {
        Log::errorf("click: there is no object at '{}'", path);
        return false;
    }
    Button* button = o->getComponent<Button>();
    if (!button) {
        Log::errorf("click: the object at '{}' has no Button", path);
        return false;
    }
    return button->press();
}

void UiRouter::afterInput(Runtime& runtime) {
    const Input& in = runtime.input();
    // Pointer events run in the order they were queued, and before the clicks by path.
    for (const PointerEvent& e : in.pointerEvents()) route(e);
    for (const std::string& path : in.clicks()) clickPath(path);
}

// A pointer held down across a load has no capture afterwards, so its drags and release are
// ignored until the next press.
void UiRouter::sceneLoaded(Runtime&) { captures_.clear(); }

}  // namespace platform
