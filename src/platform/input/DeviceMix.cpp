/*
 * Turns key, stick, d-pad and button events into two axis values and a jump state on the input
 * table. An event first changes the stored state, in keys_ or in the controller's entry in pads_,
 * and then write() works the whole mix out again from everything held. That order matters: write()
 * reads only the stored state, so calling it first would mix the device's previous state.
 */
#include "platform/input/DeviceMix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// With the default dead zone of 0.2, a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
// The test for a dead zone of 1 or more also keeps the division away from zero.
float stickValue(float raw, float deadZone) {
    if (!std::isfinite(raw)) return 0.0f;
    const float v = std::clamp(raw, -1.0f, 1.0f);
    const float m = std::fabs(v);
    if (m <= deadZone || deadZone >= 1.0f) return 0.0f;
    return std::copysign((m - deadZone) / (1.0f - deadZone), v);
}

float furtherPush(float first, float second) { return std::fabs(second) > std::fabs(first) ? second : first; }

namespace {
// Opposite directions held together cancel to 0, as if neither were held.
float direction(bool minus, bool plus) { return minus == plus ? 0.0f : plus ? 1.0f : -1.0f; }
}  // namespace

// An unknown id gets a new entry at rest. The reference points into pads_, so adding or erasing a
// controller can invalidate it; don't keep it past the call.
DeviceMix::Pad& DeviceMix::pad(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    pads_.push_back(Pad{});
    pads_.back().id = id;
    return pads_.back();
}

bool DeviceMix::holds(int32_t code) const {
    if (code >= KeyCode::kJoystickButton0 && code <= KeyCode::kJoystickButton19)
        return padHolds(code - KeyCode::kJoystickButton0);
    switch (code) {
        case KeyCode::kPadUp:
            return padHoldsDirection(PadDirection::Up);
        case KeyCode::kPadDown:
            return padHoldsDirection(PadDirection::Down);
        case KeyCode::kPadLeft:
            return padHoldsDirection(PadDirection::Left);
        case KeyCode::kPadRight:
            return padHoldsDirection(PadDirection::Right);
        default:
            // The range check has to come before the lookup, since the code is used directly as an
            // index into keys_.
            return code != KeyCode::kNone && KeyCode::valid(code) && keys_[static_cast<std::size_t>(code)];
    }
}

bool DeviceMix::held(const ActionBindings& bindings, Action action) const {
    const auto codes = bindings.codes(action);
    return std::any_of(codes.begin(), codes.end(), [&](int32_t c) { return holds(c); });
}

bool DeviceMix::padHoldsDirection(PadDirection d) const {
    return std::any_of(pads_.begin(), pads_.end(), [d](const Pad& p) {
        switch (d) {
            case PadDirection::Up:
                return p.up;
            case PadDirection::Down:
                return p.down;
            case PadDirection::Left:
                return p.left;
            case PadDirection::Right:
                return p.right;
        }
        return false;
    });
}

// The button number is used as an index unchecked; padButton() rejects numbers out of range before
// it gets here.
bool DeviceMix::padHolds(int button) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [button](const Pad& p) { return p.buttons[static_cast<std::size_t>(button)]; });
}

void DeviceMix::key(Input& input, int code, bool down) {
    // The controller's codes come from a controller only.
    if (!KeyCode::valid(code) || code == KeyCode::kNone || KeyCode::controller(code)) return;
    keys_[static_cast<std::size_t>(code)] = down;
    input.setKey(code, down);
    write(input);
}

void DeviceMix::padStick(Input& input, int id, PadAxis axis, float value) {
    (axis == PadAxis::X ? pad(id).x : pad(id).y) = stickValue(value);
    write(input);
}

void DeviceMix::padDpad(Input& input, int id, PadDirection d, bool down) {
    Pad& p = pad(id);
    switch (d) {
        case PadDirection::Up:
            p.up = down;
            break;
        case PadDirection::Down:
            p.down = down;
            break;
        case PadDirection::Left:
            p.left = down;
            break;
        case PadDirection::Right:
            p.right = down;
            break;
    }
    const int code = d == PadDirection::Up     ? KeyCode::kPadUp
                     : d == PadDirection::Down ? KeyCode::kPadDown
                     : d == PadDirection::Left ? KeyCode::kPadLeft
                                               : KeyCode::kPadRight;
    // The table gets the state over all controllers, not this event's: if two hold up and one lets
    // go, the code stays held.
    input.setKey(code, padHoldsDirection(d));
    write(input);
}

void DeviceMix::padButton(Input& input, int id, int button, bool down) {
    if (button < 0 || button >= KeyCode::kJoystickButtonCount) return;
    pad(id).buttons[static_cast<std::size_t>(button)] = down;
    input.setKey(KeyCode::joystickButton(button), padHolds(button));
    write(input);
}

void DeviceMix::padRemoved(Input& input, int id) {
    const auto before = pads_.size();
    std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
    // An id that never sent an event has no entry, so nothing is written.
    if (pads_.size() == before) return;
    // Codes are worked out again after the entry is erased. Those another controller still holds
    // come out unchanged, and setKey() records no transition for them.
    for (int n = 0; n < KeyCode::kJoystickButtonCount; ++n) input.setKey(KeyCode::joystickButton(n), padHolds(n));
    input.setKey(KeyCode::kPadUp, padHoldsDirection(PadDirection::Up));
    input.setKey(KeyCode::kPadDown, padHoldsDirection(PadDirection::Down));
    input.setKey(KeyCode::kPadLeft, padHoldsDirection(PadDirection::Left));
    input.setKey(KeyCode::kPadRight, padHoldsDirection(PadDirection::Right));
    write(input);
}

void DeviceMix::write(Input& input) {
    const ActionBindings& b = input.bindings();
    Vec2 v{direction(held(b, Action::Left), held(b, Action::Right)), direction(held(b, Action::Down), held(b, Action::Up))};
    for (const Pad& p : pads_) {
        // The keys and d-pad come first and a stick replaces them only when strictly further: left
        // held (-1) against a stick at 1 stays -1, while left and right together (0) let any stick
        // push through.
        v.x = furtherPush(v.x, p.x);
        v.y = furtherPush(v.y, p.y);
    }
    const bool jump = held(b, Action::Jump);
    // The comparison is with the mix's own last result, which starts at rest, so an axis name is
    // not added to the table until the mix first moves it.
    if (v.x != last_.x) input.setAxis(kHorizontalAxis, v.x);
    if (v.y != last_.y) input.setAxis(kVerticalAxis, v.y);
    if (jump != lastJump_) input.setButton(kJumpButton, jump);
    last_ = v;
    lastJump_ = jump;
}

}  // namespace platform
