#pragma once
// SdlInputSource: the desktop's devices writing the input table.
//
//   keyboard     arrows and A/D -> "Horizontal", arrows and W/S -> "Vertical",
//                Space -> "Jump"; every key in the game's numbering (KeyCode.hpp)
//   controllers  SDL game controllers, plugged in or out at any time: left stick
//                and d-pad -> the axes (dead zone 0.2), A -> "Jump"; button N ->
//                key code 330 + N (A 0, B 1, X 2, Y 3, LB 4, RB 5, Back 6, Start 7,
//                left stick 8, right stick 9, Guide 10, ...)
//   mouse, touch pointer events in canvas units (origin bottom-left), through the
//                interface's scale; the mouse is pointer 0, fingers 1 and up
//   window       focus -> Input::pushFocus, minimise/restore -> pushPause,
//                close -> Runtime::requestQuit
//
// Keyboard and controllers are combined before writing: "Jump" is held while
// either holds it, an axis takes whichever device pushes it further.
// Window events also go to the presenter (fullscreen keys, resizing).
#include "platform/input/Input.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/input/KeyCode.hpp"

#include <SDL.h>

#include <array>
#include <vector>

namespace platform {

class SdlPresenter;
class Runtime;

namespace sdlinput {

inline constexpr float kDeadZone = 0.2f;

enum class KeyAxis { None, Left, Right, Up, Down };

// The game's key code for an SDL key; KeyCode::kNone for keys the game does not number.
int keyCode(SDL_Keycode key);
// Which axis direction a key pushes (arrows, WASD).
KeyAxis keyAxis(SDL_Keycode key);
bool isJumpKey(SDL_Keycode key);
// The game's key code for a controller button (330 + N); kNone for the d-pad
// (it drives the axes) and unknown buttons.
int controllerButtonCode(SDL_GameControllerButton button);
// A raw stick reading (-32768..32767) to -1..1 with the dead zone cut out and
// the rest rescaled, so that the value starts from 0 at the zone's edge.
float stickValue(Sint16 raw, float deadZone = kDeadZone);
// Keyboard and controller together: the one pushed further wins.
float combineAxis(float keyboard, float controller);

}  // namespace sdlinput

class SdlInputSource : public InputSource {
public:
    // The presenter (may be null) gets the window events and converts nothing:
    // pointer positions go through the interface's scale (UiRouter).
    SdlInputSource(Runtime& runtime, SdlPresenter* presenter);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void poll(Input& input, int64_t frame) override;
    std::size_t controllerCount() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, KeyCode::kJoystickButtonCount> buttons{};
    };

    void handle(const SDL_Event& e, Input& input);
    void key(const SDL_KeyboardEvent& e, Input& input);
    void padButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down, Input& input);
    bool padHolds(int button) const;
    bool keyboardAxis(sdlinput::KeyAxis direction) const;
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id, Input& input);
    void writeJump(Input& input);
    void writeAxes(Input& input);
    void pointer(PointerPhase phase, float windowX, float windowY, int pointerId, Input& input);
    int fingerSlot(SDL_FingerID finger, bool create);

    Runtime& runtime_;
    SdlPresenter* presenter_;
    std::array<bool, KeyCode::kLimit> keys_{};  // held on the keyboard, by game key code
    std::vector<Pad> pads_;
    bool mouseDown_ = false;
    float lastX_ = 0, lastY_ = 0;  // the axes and "Jump" as last written
    bool lastJump_ = false;
    std::vector<SDL_FingerID> fingers_;  // pointer id = index + 1; -1 for a free slot
    bool minimized_ = false;
};

}  // namespace platform
