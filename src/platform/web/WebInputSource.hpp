#pragma once
// WebInputSource: the page's devices writing the input table, as the desktop's do.
//
//   keyboard     arrows and A/D -> "Horizontal", arrows and W/S -> "Vertical",
//                Space -> "Jump"; every key in the game's numbering (KeyCode.hpp)
//   controllers  the Gamepad API's first pad: left stick (dead zone 0.2) and d-pad ->
//                the axes, button 0 -> "Jump"; button N -> key code 330 + N
//   pointer      mouse, pen and touch as pointer events in canvas units through the
//                interface's scale; the mouse is pointer 0, fingers 1 and up
//   page         focus -> Input::pushFocus, hidden -> pushPause
//
// Keyboard and controller are combined: "Jump" is held while either holds it, an axis
// takes whichever device pushes it further.
#include "platform/input/InputSource.hpp"
#include "platform/input/KeyCode.hpp"

#include <array>
#include <cstdint>

namespace platform {

class Runtime;

namespace webinput {
inline constexpr float kDeadZone = 0.2f;
// A stick reading (-1..1) with the dead zone cut out and the rest rescaled from 0 at its edge.
float stickValue(float raw, float deadZone = kDeadZone);
// Keyboard and controller together: the one pushed further wins.
float combineAxis(float keyboard, float controller);
}  // namespace webinput

class WebInputSource : public InputSource {
public:
    explicit WebInputSource(Runtime& runtime) : runtime_(runtime) {}

    void poll(Input& input, int64_t frame) override;

    // One queued page event (kind and its three numbers, see WebBridge.hpp).
    void handle(const int32_t event[4], Input& input);
    // The controller's reading this frame (connected false: none).
    void pad(bool connected, float x, float y, uint32_t buttons, Input& input);
    // Writes the axes and "Jump" from keyboard and controller.
    void writeCombined(Input& input);

private:
    bool held(int code) const { return KeyCode::valid(code) && keys_[static_cast<std::size_t>(code)]; }

    Runtime& runtime_;
    std::array<bool, KeyCode::kLimit> keys_{};
    uint32_t padButtons_ = 0;
    float padX_ = 0, padY_ = 0;
    float lastX_ = 0, lastY_ = 0;
    bool lastJump_ = false;
    int downPointers_ = 0;
};

}  // namespace platform
