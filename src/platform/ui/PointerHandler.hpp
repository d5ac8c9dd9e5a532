#pragma once
// PointerHandler: implemented by interface components that take pointer events
// (buttons, the on-screen stick). The UiRouter sends a press to the topmost
// element under the pointer; the drag and release of that press go to the same
// handler, wherever the pointer is then. Positions are in the units of the
// handler's canvas, origin at its lower-left corner.
#include "platform/input/Input.hpp"

namespace platform {

class PointerHandler {
public:
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onDrag(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    // After onPointerUp, when the release is over the element that got the press.
    virtual void onPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~PointerHandler() = default;
};

}  // namespace platform
