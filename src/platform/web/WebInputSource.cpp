/*
 * Turns the page's queued events and the controller's reading into writes to the input table. In
 * each poll the events update the held keys first, then the pad reading updates its axes and
 * buttons, and last both are merged into the axes and "Jump". Held keys are remembered between
 * polls, because key events carry only presses and releases.
 */
#include "platform/web/WebInputSource.hpp"

#include "platform/input/Input.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/UiRouter.hpp"
#include "platform/web/WebBridge.hpp"

#include <cmath>

namespace platform {

namespace webinput {
float stickValue(float raw, float deadZone) {
    // NaN has to be caught first: fmin and fmax ignore a NaN operand, so the clamp below would
    // turn it into 1, a full push.
    if (!std::isfinite(raw)) return 0.f;
    const float v = std::fmax(-1.f, std::fmin(1.f, raw));
    const float m = std::fabs(v);
    if (m <= deadZone) return 0.f;
    // With a dead zone of 0.2, a reading of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and so -0.5; a full
    // push still reaches 1.
    return std::copysign((m - deadZone) / (1.f - deadZone), v);
}

float combineAxis(float keyboard, float controller) {
    // Signs play no part in the comparison, and a tie goes to the keyboard: 1 against -1 gives 1.
    return std::fabs(controller) > std::fabs(keyboard) ? controller : keyboard;
}
}  // namespace webinput

namespace {
// The standard Gamepad mapping's d-pad buttons.
constexpr int kPadUp = 12, kPadDown = 13, kPadLeft = 14, kPadRight = 15;
bool bit(uint32_t mask, int n) { return (mask >> n) & 1u; }
}  // namespace

void WebInputSource::handle(const int32_t e[4], Input& input) {
    switch (e[0]) {
        case web::kKeyDown:
        case web::kKeyUp: {
            const int code = e[1];
            if (!KeyCode::valid(code) || code == KeyCode::kNone) return;
            const bool down = e[0] == web::kKeyDown;
            keys_[static_cast<std::size_t>(code)] = down;
            input.setKey(code, down);
            return;
        }
        case web::kPointerDown:
        case web::kPointerMove:
        case web::kPointerUp: {
            PointerEvent p;
            p.phase = e[0] == web::kPointerDown ? PointerPhase::Down
                      : e[0] == web::kPointerUp ? PointerPhase::Up
                                                : PointerPhase::Drag;
            p.pointerId = e[3];
            const Vec2 window{static_cast<float>(e[1]), static_cast<float>(e[2])};
            // Without a router there is no canvas scale to apply, so the position stays in window
            // pixels from the top left.
            if (const UiRouter* router = runtime_.findService<UiRouter>()) {
                const Vec2 c = router->windowToCanvas(window);
                p.x = c.x;
                p.y = c.y;
            } else {
                p.x = window.x;
                p.y = window.y;
            }
            input.pushPointer(p);
            return;
        }
        case web::kFocus:
            input.pushFocus(e[1] != 0);
            return;
        case web::kHidden:
            input.pushPause(e[1] != 0);
            return;
        default:
            return;  // a kind this build does not know: ignored
    }
}

void WebInputSource::pad(bool connected, float x, float y, uint32_t buttons, Input& input) {
    // A missing controller counts as centred with no buttons down, so the comparison with
    // padButtons_ below releases whatever was held when it went away.
    if (!connected) {
        x = y = 0;
        buttons = 0;
    }
    padX_ = webinput::stickValue(x);
    padY_ = webinput::stickValue(y);
    // The d-pad overrides the stick at full strength; opposite directions held together cancel and
    // leave the stick's value.
    if (bit(buttons, kPadLeft) != bit(buttons, kPadRight)) padX_ = bit(buttons, kPadRight) ? 1.f : -1.f;
    if (bit(buttons, kPadUp) != bit(buttons, kPadDown)) padY_ = bit(buttons, kPadUp) ? 1.f : -1.f;
    for (int n = 0; n < KeyCode::kJoystickButtonCount; ++n)
        if (bit(buttons, n) != bit(padButtons_, n)) input.setKey(KeyCode::joystickButton(n), bit(buttons, n));
    padButtons_ = buttons;
}

void WebInputSource::writeCombined(Input& input) {
    const auto axis = [&](int minusA, int minusB, int plusA, int plusB) {
        const bool minus = held(minusA) || held(minusB), plus = held(plusA) || held(plusB);
        // Opposite keys cancel: left arrow with D gives 0, while left arrow with A is still -1.
        return minus == plus ? 0.f : plus ? 1.f : -1.f;
    };
    const float x = webinput::combineAxis(axis(KeyCode::kLeftArrow, KeyCode::kA, KeyCode::kRightArrow, KeyCode::kD),
                                          padX_);
    const float y = webinput::combineAxis(axis(KeyCode::kDownArrow, KeyCode::kS, KeyCode::kUpArrow, KeyCode::kW),
                                          padY_);
    const bool jump = held(KeyCode::kSpace) || bit(padButtons_, 0);
    // Written only on a change, so idle devices do not overwrite what another input source put in
    // the table.
    if (x != lastX_) input.setAxis("Horizontal", x);
    if (y != lastY_) input.setAxis("Vertical", y);
    if (jump != lastJump_) input.setButton("Jump", jump);
    lastX_ = x;
    lastY_ = y;
    lastJump_ = jump;
}

void WebInputSource::poll(Input& input, int64_t /*frame*/) {
    int32_t events[64 * 4];
    // Takes batches until one comes back empty: 150 waiting events arrive as 64, 64 and 22 within
    // one poll.
    for (int n = web_take_events(events, 64); n > 0; n = web_take_events(events, 64))
        for (int i = 0; i < n; ++i) handle(events + 4 * i, input);
    float x = 0, y = 0;
    uint32_t buttons = 0;
    const bool connected = web_gamepad(&x, &y, &buttons) != 0;
    pad(connected, x, y, buttons, input);
    writeCombined(input);
}

}  // namespace platform
