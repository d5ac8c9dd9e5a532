#pragma once
// DeviceMix: the keyboard, the controllers and a scripted player combined into the
// game's actions, "Horizontal", "Vertical" and "Jump", by one set of rules for every
// wing. The wings only translate their device events into the calls below.
//
//   keys         the bindings table: arrows and A/D steer, arrows and W/S climb,
//                Space jumps; every key also reaches the table by its code
//   controllers  left stick (dead zone kStickDeadZone, the rest rescaled from 0 at its
//                edge) and d-pad steer; button 0 jumps; button N is key code 330 + N,
//                held while any controller holds it (the d-pad is not a key code)
//   together     an axis takes whichever device pushes it further (a tie keeps the
//                keyboard), "Jump" is held while any device holds it
//
// Every call writes the table at once, so a key pressed and let go between two frames
// leaves its press in the keys and its push in the axes' frame peak (Input::axisPeak).
// Axes and "Jump" are written only when the mix changes, so another source (an input
// script played in a window) is not overwritten every frame.
#include "platform/input/Input.hpp"
#include "platform/input/KeyCode.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kHorizontalAxis = "Horizontal";
inline constexpr std::string_view kVerticalAxis = "Vertical";
inline constexpr std::string_view kJumpButton = "Jump";
inline constexpr float kStickDeadZone = 0.2f;

// Which keys drive which action: the one place a rebinding changes.
struct ActionBindings {
    std::vector<int32_t> left{KeyCode::kLeftArrow, KeyCode::kA};
    std::vector<int32_t> right{KeyCode::kRightArrow, KeyCode::kD};
    std::vector<int32_t> up{KeyCode::kUpArrow, KeyCode::kW};
    std::vector<int32_t> down{KeyCode::kDownArrow, KeyCode::kS};
    std::vector<int32_t> jump{KeyCode::kSpace};
    int jumpPadButton = 0;  // controller button that jumps
};

// A stick reading (-1..1) with the dead zone cut out and the rest rescaled from 0 at
// its edge, so the value starts from rest just past it; not finite reads as 0.
float stickValue(float raw, float deadZone = kStickDeadZone);
// Two pushes of one axis together: the further one, `first` on a tie.
float furtherPush(float first, float second);

enum class PadAxis { X, Y };                        // the left stick's, y positive up
enum class PadDirection { Up, Down, Left, Right };  // the d-pad's

class DeviceMix {
public:
    explicit DeviceMix(ActionBindings bindings = {}) : bindings_(std::move(bindings)) {}

    // A key went down or up (KeyCode numbering; codes outside it are ignored).
    void key(Input& input, int code, bool down);
    // Controller `pad` (any id the wing uses): one axis of its left stick as read
    // (-1..1), one direction of its d-pad, one of its buttons (0 to
    // KeyCode::kJoystickButtonCount - 1; others are ignored).
    void padStick(Input& input, int pad, PadAxis axis, float value);
    void padDpad(Input& input, int pad, PadDirection direction, bool down);
    void padButton(Input& input, int pad, int button, bool down);
    // A controller went away: what it held is let go, unless another one holds it.
    void padRemoved(Input& input, int pad);

    float horizontal() const { return last_.x; }
    float vertical() const { return last_.y; }
    bool jumpHeld() const { return lastJump_; }
    std::size_t padCount() const { return pads_.size(); }

private:
    struct Pad {
        int id = 0;
        float x = 0, y = 0;  // after the dead zone
        bool up = false, down = false, left = false, right = false;
        std::array<bool, KeyCode::kJoystickButtonCount> buttons{};
    };
    Pad& pad(int id);
    bool held(const std::vector<int32_t>& keys) const;
    bool padHolds(int button) const;
    void write(Input& input);

    ActionBindings bindings_;
    std::array<bool, KeyCode::kLimit> keys_{};
    std::vector<Pad> pads_;
    Vec2 last_{};
    bool lastJump_ = false;
};

}  // namespace platform
