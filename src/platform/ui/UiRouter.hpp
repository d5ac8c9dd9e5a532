#pragma once
// UiRouter: the interface's share of the frame. After the input sources wrote
// the input table it routes this frame's pointer events to interface elements
// and carries out scripted clicks; it also holds the selection focus and the
// screen size. Created by the first Canvas (Canvas::awake), or on first use.
//
// Pointer positions (Input::pointerEvents) are in canvas units with the origin
// at the lower-left corner of the screen: window pixels (from the bottom)
// divided by pointerScale(), the scale factor of the scene's primary canvas (the
// one with the lowest sortingOrder, first in scene order). windowToCanvas() does
// that conversion for the presenter. A canvas whose scale factor differs gets the
// positions converted to its own units; handlers always see their canvas's units.
//
// Routing: a press goes to the topmost element under the pointer that takes
// pointer presses (canvases by sortingOrder, higher first; inside a canvas later
// siblings and children above earlier ones and parents). Elements that take
// presses: an enabled Image or Text with raycastTarget, or an enabled
// PointerHandler component. The press goes to the first PointerHandler on that
// element or its parents inside the canvas; an element without one swallows it
// (a panel's background keeps presses from the buttons behind it). The drag and
// release of a press go to the handler that got the press; a release over that
// same handler is a click.
//
// Scripted clicks (Input::clicks) name an object by path and press its Button
// the way a pointer click would; an unknown path or an object without a Button
// is one error line.
#include "platform/input/Input.hpp"
#include "platform/math/Vec.hpp"
#include "platform/runtime/RuntimeService.hpp"
#include "platform/scene/Ref.hpp"

#include <string_view>
#include <vector>

namespace platform {

class Canvas;
class Component;
class PointerHandler;
class Scene;

class UiRouter : public RuntimeService {
public:
    static constexpr Vec2 kDefaultScreen{1920, 1080};

    explicit UiRouter(Runtime& runtime);

    void afterInput(Runtime& runtime) override;
    void sceneLoaded(Runtime& runtime) override;

    // --- Screen -----------------------------------------------------------------
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(float width, float height);
    float pointerScale() const;
    // Window pixels (origin top-left, as windows report them) to pointer positions.
    Vec2 windowToCanvas(Vec2 windowPixels) const;

    // --- Selection focus ----------------------------------------------------------
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_.reset(object); }

    // --- Routing (the frame does this; tests and tools may call it directly) ------
    void route(const PointerEvent& event);
    // Presses the Button at this object path; false when nothing was clicked.
    bool clickPath(std::string_view path);
    // The topmost element under a pointer position that takes presses (null: none).
    SceneObject* hitTest(Vec2 pointer) const;

    // --- Drawing order, for the presenter -----------------------------------------
    // Active, enabled canvases, bottom first.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    // The active objects of a canvas in drawing order (the canvas first); nested
    // canvases are left out, they draw on their own.
    static void drawOrder(const Canvas& canvas, std::vector<SceneObject*>& out);

private:
    struct Target {
        Component* component = nullptr;
        PointerHandler* handler = nullptr;
        const Canvas* canvas = nullptr;
    };
    struct Capture {
        int pointerId = 0;
        Ref<Component> component;
    };
    // The topmost hit and its handler, with the canvas it lies on.
    Target targetAt(Vec2 pointer, SceneObject** hitOut) const;
    const std::vector<Canvas*>& sortedCanvases() const;
    PointerEvent inCanvasUnits(const PointerEvent& e, const Canvas* canvas) const;
    // The handler of a capture while it can still take events (null otherwise).
    static PointerHandler* live(const Capture& capture, const Canvas** canvasOut);

    Runtime& runtime_;
    Vec2 screen_ = kDefaultScreen;
    Ref<SceneObject> selected_;
    std::vector<Capture> captures_;
    mutable std::vector<Canvas*> canvases_;  // scratch of sortedCanvases()
};

}  // namespace platform
