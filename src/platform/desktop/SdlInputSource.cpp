/*
 * Translates SDL's keyboard, pad, mouse, touch and window events into the game's Input. poll()
 * empties the queue into handle(), which shows each event to the presenter and then routes it by
 * type. Keys and pads go through mix_, while the mouse and fingers share pointer(), which converts
 * their positions. pads_, fingers_, mouseDown_ and minimized_ carry state from one event to the
 * next, so events have to be handled in the order they came.
 */
#include "platform/desktop/SdlInputSource.hpp"

#include "platform/desktop/SdlPresenter.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/UiRouter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace sdlinput {

// Returns the KeyCode number for an SDL key, or kNone when there is no counterpart. SDL names
// letter keys by their lowercase characters, 'a' being 97, so the range 65 to 90 is not needed in
// the direct test.
int keyCode(SDL_Keycode key) {
    // Printable keys and the control keys below them are their characters in both numberings.
    if ((key >= 32 && key <= 64) || (key >= 91 && key <= 126)) return key;
    // Most of these keys have no character, and SDL builds their codes from the scancode with a
    // high bit set, so they cannot be passed through as they are.
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::kBackspace;
        case SDLK_TAB:
            return KeyCode::kTab;
        case SDLK_RETURN:
            return KeyCode::kReturn;
        case SDLK_ESCAPE:
            return KeyCode::kEscape;
        case SDLK_DELETE:
            return KeyCode::kDelete;
        case SDLK_KP_0:
            return KeyCode::kKeypad0;
        case SDLK_KP_PERIOD:
            return 266;
        case SDLK_KP_DIVIDE:
            return 267;
        case SDLK_KP_MULTIPLY:
            return 268;
        case SDLK_KP_MINUS:
            return 269;
        case SDLK_KP_PLUS:
            return 270;
        case SDLK_KP_ENTER:
            return KeyCode::kKeypadEnter;
        case SDLK_KP_EQUALS:
            return 272;
        case SDLK_UP:
            return KeyCode::kUpArrow;
        case SDLK_DOWN:
            return KeyCode::kDownArrow;
        case SDLK_RIGHT:
            return KeyCode::kRightArrow;
        case SDLK_LEFT:
            return KeyCode::kLeftArrow;
        case SDLK_INSERT:
            return 277;
        case SDLK_HOME:
            return 278;
        case SDLK_END:
            return 279;
        case SDLK_PAGEUP:
            return 280;
        case SDLK_PAGEDOWN:
            return 281;
        case SDLK_NUMLOCKCLEAR:
            return 300;
        case SDLK_CAPSLOCK:
            return 301;
        case SDLK_SCROLLLOCK:
            return 302;
        case SDLK_RSHIFT:
            return KeyCode::kRightShift;
        case SDLK_LSHIFT:
            return KeyCode::kLeftShift;
        case SDLK_RCTRL:
            return KeyCode::kRightControl;
        case SDLK_LCTRL:
            return KeyCode::kLeftControl;
        case SDLK_RALT:
            return KeyCode::kRightAlt;
        case SDLK_LALT:
            return KeyCode::kLeftAlt;
        case SDLK_RGUI:
            return 309;
        case SDLK_LGUI:
            return 310;
        default:
            break;
    }
    // SDL numbers keypad 1 to 9 in a row with 0 after the 9, which is why 0 has its own case
    // above. Keypad 3 gives kKeypad0 + 1 + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyCode::kKeypad0 + 1 + static_cast<int>(key - SDLK_KP_1);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::kF1 + static_cast<int>(key - SDLK_F1);
    // F13 starts a separate run in SDL's codes, so the 12 keys before it are added by hand: F14
    // gives kF1 + 12 + 1.
    if (key >= SDLK_F13 && key <= SDLK_F15) return KeyCode::kF1 + 12 + static_cast<int>(key - SDLK_F13);
    return KeyCode::kNone;
}

int controllerButtonCode(SDL_GameControllerButton b) {
    // The usual pad order: face buttons, shoulders, Back/Start, stick clicks, then the rest.
    int n = -1;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            n = 0;
            break;
        case SDL_CONTROLLER_BUTTON_B:
            n = 1;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            n = 2;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            n = 3;
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            n = 4;
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            n = 5;
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            n = 6;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            n = 7;
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            n = 8;
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            n = 9;
            break;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            n = 10;
            break;
        case SDL_CONTROLLER_BUTTON_MISC1:
            n = 11;
            break;
        case SDL_CONTROLLER_BUTTON_PADDLE1:
            n = 12;
            break;
        case SDL_CONTROLLER_BUTTON_PADDLE2:
            n = 13;
            break;
        case SDL_CONTROLLER_BUTTON_PADDLE3:
            n = 14;
            break;
        case SDL_CONTROLLER_BUTTON_PADDLE4:
            n = 15;
            break;
        case SDL_CONTROLLER_BUTTON_TOUCHPAD:
            n = 16;
            break;
        default:
            return KeyCode::kNone;  // the d-pad drives the axes
    }
    return KeyCode::joystickButton(n);
}

// A raw reading goes down to -32768, which divided by 32767 falls just below -1; the clamp keeps
// both ends at exactly one.
float stickReading(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace sdlinput

using namespace sdlinput;

// The presenter may be null, so its uses below are guarded.
SdlInputSource::SdlInputSource(Runtime& runtime, SdlPresenter* presenter) : runtime_(runtime), presenter_(presenter) {
    pads_.reserve(4);
    fingers_.reserve(10);
    // Touch is read as touch: no mouse events made up from fingers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// Each entry of pads_ owns an open controller, which is closed either here or in closePad.
SdlInputSource::~SdlInputSource() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

void SdlInputSource::key(const SDL_KeyboardEvent& e, Input& input) {
    // SDL repeats the key-down event while a key is held; dropping the repeats makes a held key
    // count as a single press.
    if (e.repeat) return;
    const bool down = e.type == SDL_KEYDOWN;
    mix_.key(input, keyCode(e.keysym.sym), down);
}

// The d-pad is passed on as directions and must be caught first, because controllerButtonCode
// answers kNone for it.
void SdlInputSource::padButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down, Input& input) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return mix_.padDpad(input, id, PadDirection::Up, down);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return mix_.padDpad(input, id, PadDirection::Down, down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return mix_.padDpad(input, id, PadDirection::Left, down);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return mix_.padDpad(input, id, PadDirection::Right, down);
        default:
            break;
    }
    const int code = controllerButtonCode(button);
    // The mix wants the button's index, so the code is counted back from kJoystickButton0. Buttons
    // without a code are dropped.
    if (code != KeyCode::kNone) mix_.padButton(input, id, code - KeyCode::kJoystickButton0, down);
}

void SdlInputSource::padAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value, Input& input) {
    // Sticks read positive downwards; the game's "Vertical" is positive up.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) mix_.padStick(input, id, PadAxis::X, stickReading(value));
    // A stick pushed fully down reads 32767 and is passed on as -1. Axes other than the left
    // stick's two are ignored.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) mix_.padStick(input, id, PadAxis::Y, -stickReading(value));
}

// A device index is only a place in SDL's current list and shifts as pads come and go, so pads are
// recognised by their instance id, which stays the same while they are connected.
void SdlInputSource::openPad(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& p : pads_)
        if (p.id == id) return;  // the start-up announcement of a pad we already have
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        // A pad that fails to open is never added to pads_, so its removal later finds nothing to
        // close.
        Log::errorf("cannot use the controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    Pad p;
    p.controller = c;
    // The same id comes with this pad's later button, axis and removal events.
    p.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    pads_.push_back(p);
    const char* name = SDL_GameControllerName(c);
    Log::infof("controller connected: {}", name ? name : "unnamed");
}

// Closes and forgets the pad with this instance id; an id that was never opened changes nothing.
void SdlInputSource::closePad(SDL_JoystickID id, Input& input) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->id != id) continue;
        SDL_GameControllerClose(it->controller);
        // Erasing invalidates the iterator, so the loop must not go on after this. One match is
        // enough, since openPad refuses an id it already holds.
        pads_.erase(it);
        Log::info("controller disconnected");
        mix_.padRemoved(input, id);  // what it held is let go, unless another one holds it
        return;
    }
}

// Gives each touching finger a small number that stays the same until it lifts; -1 marks a free
// slot. If fingers A and B hold slots 0 and 1 and A lifts, B keeps 1 and the next finger gets 0.
int SdlInputSource::fingerSlot(SDL_FingerID finger, bool create) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return static_cast<int>(i);
    // An unknown finger gets -1 unless the caller allows a new slot.
    if (!create) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    // With no free slot the list grows, so the space reserved at the start is not a limit on
    // fingers.
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

// Takes a position in window units counted from the top and pushes it as a pointer event in the
// interface's coordinates.
void SdlInputSource::pointer(PointerPhase phase, float windowX, float windowY, int pointerId, Input& input) {
    // Window coordinates to drawing pixels (they differ on high-density screens).
    float px = windowX, py = windowY;
    float screenH = 0;
    if (presenter_ && presenter_->window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(presenter_->window(), &ww, &wh);
        if (ww > 0 && wh > 0) {
            // In a window 800 units wide drawn with 1600 pixels, x 200 becomes 400. The size test
            // before this avoids dividing by zero.
            px *= static_cast<float>(presenter_->width()) / static_cast<float>(ww);
            py *= static_cast<float>(presenter_->height()) / static_cast<float>(wh);
        }
        screenH = static_cast<float>(presenter_->height());
    }
    PointerEvent e;
    e.phase = phase;
    e.pointerId = pointerId;
    if (const UiRouter* router = runtime_.findService<UiRouter>()) {
        const Vec2 p = router->windowToCanvas({px, py});
        e.x = p.x;
        e.y = p.y;
    } else {
        e.x = px;
        // Without a router only y is turned over, to count from the bottom: 150 down a screen 600
        // high becomes 450.
        e.y = screenH - py;
    }
    input.pushPointer(e);
}

void SdlInputSource::handle(const SDL_Event& e, Input& input) {
    // The presenter sees every event, including those ignored below, and before any position is
    // converted with its sizes.
    if (presenter_) presenter_->handleEvent(e);
    switch (e.type) {
        case SDL_QUIT:
            runtime_.requestQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event SDL puts a device index in which; in the removal, button and axis
            // events the same field holds the instance id.
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton.which, static_cast<SDL_GameControllerButton>(e.cbutton.button),
                      e.type == SDL_CONTROLLERBUTTONDOWN, input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events made up from touches are skipped, or one finger would count as two
            // pointers. Only the left button acts as a pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            pointer(mouseDown_ ? PointerPhase::Down : PointerPhase::Up, static_cast<float>(e.button.x),
                    static_cast<float>(e.button.y), 0, input);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only between press and release; hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointer(PointerPhase::Drag, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 0, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot, so a motion or lift from a finger not
            // seen before is dropped.
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // Finger positions are fractions of the window.
            float w = 0, h = 0;
            // The window's own size is used here, not the drawing size, because pointer() does
            // that scaling itself: 0.5 across a window of 800 is passed as 400.
            if (presenter_ && presenter_->window()) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(presenter_->window(), &ww, &wh);
                w = static_cast<float>(ww);
                h = static_cast<float>(wh);
            }
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Drag;
            // Adding one keeps pointer id 0 for the mouse, so the first finger is 1.
            pointer(phase, e.tfinger.x * w, e.tfinger.y * h, slot + 1, input);
            // Frees the slot for the next finger; otherwise each new touch would get a higher
            // pointer id and the list would keep growing.
            if (phase == PointerPhase::Up) fingers_[static_cast<std::size_t>(slot)] = -1;
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    input.pushFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.pushFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Only the change into the minimized state pushes a pause, so a repeated event
                    // does not pause twice.
                    if (!minimized_) input.pushPause(true);
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // SDL also reports a restore when a maximized window returns to its normal
                    // size, and that must not push a resume without an earlier pause.
                    if (minimized_) input.pushPause(false);
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL follows the closing of the last window with SDL_QUIT, so one close can
                    // ask to quit twice.
                    runtime_.requestQuit();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Handles every waiting event in the order SDL queued it and returns once the queue is empty,
// without waiting for more. The time argument is not used.
void SdlInputSource::poll(Input& input, int64_t) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input);
}

}  // namespace platform
