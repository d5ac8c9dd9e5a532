#pragma once
// DeviceMix: the keyboard, the controllers and a scripted player combined into the
// game's actions, "Horizontal", "Vertical" and "Jump", by one set of rules for every
// wing. The wings only translate their device events into the calls below.
//
//   keys         the input table's bindings (Input::bindings; by default arrows and A/D
//                steer, arrows and W/S climb, Space jumps); every key also reaches the
//                table by its code
//   controllers  left stick (dead zone kStickDeadZone, the rest rescaled from 0 at its
//                edge) steers whatever the bindings say; the d-pad and buttons act by the
//                bindings (by default the d-pad steers, button 0 jumps); button N is key
//                code 330 + N and a d-pad direction KeyCode::kPadUp..kPadRight, held while
//                any controller holds it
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

// A stick reading (-1..1) with the dead zone cut out and the rest rescaled from 0 at
// its edge, so the value starts from rest just past it; not finite reads as 0.
float stickValue(float raw, float deadZone = kStickDeadZone);
// Two pushes of one axis together: the further one, `first` on a tie.
float furtherPush(float first, float second);

enum class PadAxis { X, Y };                        // the left stick's, y positive up
enum class PadDirection { Up, Down, Left, Right };  // the d-pad's

class DeviceMix {
public:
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
    // Whether any device holds a code the action is bound to.
    bool held(const ActionBindings& bindings, Action action) const;
    bool holds(int32_t code) const;
    bool padHolds(int button) const;
    bool padHoldsDirection(PadDirection direction) const;
    void write(Input& input);

    std::array<bool, KeyCode::kLimit> keys_{};
    std::vector<Pad> pads_;
    Vec2 last_{};
    bool lastJump_ = false;
};

}  // namespace platform
