#pragma once
// PageEvents: the browser page's input, as its bridge queues it, read into the input
// table through the DeviceMix. Pure translation, so the native suite tests it too:
//
//   events   four numbers each: kind, then a, b, c (see PageEventKind)
//   gamepad  the first standard-mapped pad, polled once a frame: its left stick
//            (y already positive up), and a mask of its buttons in the standard
//            order (0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 LT, 7 RT, 8 Back, 9 Start,
//            10 and 11 the stick clicks, 12-15 the d-pad up, down, left, right,
//            16 Guide), given the game's numbers of the desktop's controllers
//            (Back 6, Start 7, ..., Guide 10; the triggers 17 and 18)
//
// The page's controller is polled, not told: a button pressed and let go between
// two polls is not seen, which the Gamepad API leaves no way around.
#include "platform/input/DeviceMix.hpp"
#include "platform/input/Input.hpp"

#include <cstdint>

namespace platform {

enum PageEventKind : int32_t {
    kPageKeyDown = 1,      // a: game key code
    kPageKeyUp = 2,        // a: game key code
    kPagePointerDown = 3,  // a, b: canvas pixels (top-left origin), c: pointer id
    kPagePointerMove = 4,
    kPagePointerUp = 5,
    kPageFocus = 6,   // a: 1 focused, 0 not
    kPageHidden = 7,  // a: 1 page hidden (paused), 0 shown
};

// The game's button number of a standard-mapped pad button; -1 for the d-pad and
// buttons the game does not number.
int gameButtonOfStandardPad(int standardButton);

class PageEvents {
public:
    // One queued event. toCanvas turns window pixels (top-left origin) into pointer
    // positions; kinds this build does not know are ignored.
    template <class ToCanvas>
    void apply(const int32_t e[4], Input& input, ToCanvas&& toCanvas) {
        if (e[0] >= kPagePointerDown && e[0] <= kPagePointerUp) {
            input.pushPointer(pointer(e, toCanvas(Vec2{static_cast<float>(e[1]), static_cast<float>(e[2])})));
            return;
        }
        applyOther(e, input);
    }

    // This frame's reading of the page's controller (connected false: none).
    void gamepad(bool connected, float x, float y, uint32_t buttons, Input& input);

    const DeviceMix& mix() const { return mix_; }

private:
    static PointerEvent pointer(const int32_t e[4], Vec2 at);
    void applyOther(const int32_t e[4], Input& input);

    DeviceMix mix_;
    uint32_t buttons_ = 0;
};

}  // namespace platform
