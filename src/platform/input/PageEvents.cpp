/*
 * Translates what the browser page reports into calls on the input table and the device mix. Keys
 * and the controller go through the mix, while pointer, focus and pause events are pushed
 * directly. Controller readings are whole states, so the last button mask is kept and compared
 * with the new one to find presses and releases.
 */
#include "platform/input/PageEvents.hpp"

namespace platform {

namespace {
constexpr int kPadId = 0;  // the page reads one controller
constexpr int kStandardButtons = 17;
constexpr int kDpadUp = 12, kDpadDown = 13, kDpadLeft = 14, kDpadRight = 15;
bool bit(uint32_t mask, int n) { return (mask >> n) & 1u; }
}  // namespace

// Standard button 8 (Back) becomes 6 and trigger 6 becomes 17. The range check comes before the
// table lookup, so any int may be passed.
int gameButtonOfStandardPad(int b) {
    // Standard order -> the desktop's: A B X Y LB RB as they are, then Back, Start,
    // the stick clicks and Guide; the triggers after everything the desktop numbers.
    static constexpr int kTable[kStandardButtons] = {0, 1, 2, 3, 4, 5, 17, 18, 6, 7, 8, 9, -1, -1, -1, -1, 10};
    return b >= 0 && b < kStandardButtons ? kTable[b] : -1;
}

PointerEvent PageEvents::pointer(const int32_t e[4], Vec2 at) {
    PointerEvent p;
    p.phase = e[0] == kPagePointerDown ? PointerPhase::Down
              : e[0] == kPagePointerUp ? PointerPhase::Up
                                       : PointerPhase::Drag;
    p.x = at.x;
    p.y = at.y;
    p.pointerId = e[3];
    return p;
}

void PageEvents::applyOther(const int32_t e[4], Input& input) {
    switch (e[0]) {
        case kPageKeyDown:
        case kPageKeyUp:
            mix_.key(input, e[1], e[0] == kPageKeyDown);
            return;
        case kPageFocus:
            input.pushFocus(e[1] != 0);
            return;
        case kPageHidden:
            input.pushPause(e[1] != 0);
            return;
        default:
            return;
    }
}

void PageEvents::gamepad(bool connected, float x, float y, uint32_t buttons, Input& input) {
    if (!connected) {
        // Reading a missing controller as all zero releases whatever it still held, since the
        // comparisons below then see those bits fall.
        x = y = 0;
        buttons = 0;
    }
    mix_.padStick(input, kPadId, PadAxis::X, x);
    mix_.padStick(input, kPadId, PadAxis::Y, y);
    const struct {
        int bit;
        PadDirection direction;
    } dpad[] = {{kDpadUp, PadDirection::Up},
                {kDpadDown, PadDirection::Down},
                {kDpadLeft, PadDirection::Left},
                {kDpadRight, PadDirection::Right}};
    for (const auto& d : dpad)
        if (bit(buttons, d.bit) != bit(buttons_, d.bit)) mix_.padDpad(input, kPadId, d.direction, bit(buttons, d.bit));
    for (int n = 0; n < kStandardButtons; ++n) {
        const int game = gameButtonOfStandardPad(n);
        if (game >= 0 && bit(buttons, n) != bit(buttons_, n)) mix_.padButton(input, kPadId, game, bit(buttons, n));
    }
    // Stored only after both loops, which need the previous mask.
    buttons_ = buttons;
}

}  // namespace platform
