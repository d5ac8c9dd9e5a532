#pragma once
// SdlInputSource: the desktop's devices writing the input table.
//
//   keyboard     every key in the game's numbering (KeyCode.hpp)
//   controllers  SDL game controllers, plugged in or out at any time: left stick,
//                d-pad, and button N as the game's button N (A 0, B 1, X 2, Y 3,
//                LB 4, RB 5, Back 6, Start 7, left stick 8, right stick 9, Guide 10, ...)
//   mouse, touch pointer events in canvas units (origin bottom-left), through the
//                interface's scale; the mouse is pointer 0, fingers 1 and up
//   window       focus -> Input::pushFocus, minimise/restore -> pushPause,
//                close -> Runtime::requestQuit
//
// Keys and controllers reach the actions ("Horizontal", "Vertical", "Jump") through
// the DeviceMix, event by event, so a tap between two frames is not lost.
// Window events also go to the presenter (fullscreen keys, resizing).
#include "platform/input/DeviceMix.hpp"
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

// The game's key code for an SDL key; KeyCode::kNone for keys the game does not number.
int keyCode(SDL_Keycode key);
// The game's key code for a controller button (330 + N); kNone for the d-pad
// (it drives the axes) and unknown buttons.
int controllerButtonCode(SDL_GameControllerButton button);
// A raw stick reading (-32768..32767) as the mix takes it: -1..1.
float stickReading(Sint16 raw);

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
    };

    void handle(const SDL_Event& e, Input& input);
    void key(const SDL_KeyboardEvent& e, Input& input);
    void padButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down, Input& input);
    void padAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value, Input& input);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id, Input& input);
    void pointer(PointerPhase phase, float windowX, float windowY, int pointerId, Input& input);
    int fingerSlot(SDL_FingerID finger, bool create);

    Runtime& runtime_;
    SdlPresenter* presenter_;
    DeviceMix mix_;
    std::vector<Pad> pads_;
    bool mouseDown_ = false;
    std::vector<SDL_FingerID> fingers_;  // pointer id = index + 1; -1 for a free slot
    bool minimized_ = false;
};

}  // namespace platform
