// How the desktop's devices map onto the game's input: SDL keys to the game's
// key codes, controller buttons to codes 330 and up, stick readings to -1..1
// (the mix's own rules are tested with the input layer).
#include "platform/desktop/SdlInputSource.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::sdlinput;

// A sample from each group of keys. Letters, digits and punctuation keep their character codes,
// while function and keypad keys are numbered in runs: F12 is 11 above F1, and keypad 1 to 9 are
// 257 to 265. SDL numbers keypad 0 after keypad 9, so that run cannot be copied with one offset.
// Keys the game has no number for give `kNone`.
TEST(SdlKeyMapping, KeysGetTheGamesNumbers) {
    const struct {
        SDL_Keycode key;
        int code;
    } table[] = {
        {SDLK_SPACE, KeyCode::kSpace},
        {SDLK_a, KeyCode::kA},
        {SDLK_z, KeyCode::kZ},
        {SDLK_0, KeyCode::kDigit0},
        {SDLK_9, KeyCode::kDigit9},
        {SDLK_RETURN, KeyCode::kReturn},
        {SDLK_ESCAPE, KeyCode::kEscape},
        {SDLK_BACKSPACE, KeyCode::kBackspace},
        {SDLK_TAB, KeyCode::kTab},
        {SDLK_DELETE, KeyCode::kDelete},
        {SDLK_UP, KeyCode::kUpArrow},
        {SDLK_DOWN, KeyCode::kDownArrow},
        {SDLK_RIGHT, KeyCode::kRightArrow},
        {SDLK_LEFT, KeyCode::kLeftArrow},
        {SDLK_F1, KeyCode::kF1},
        {SDLK_F12, KeyCode::kF1 + 11},
        {SDLK_F13, KeyCode::kF1 + 12},
        {SDLK_F15, 296},
        {SDLK_KP_0, KeyCode::kKeypad0},
        {SDLK_KP_1, 257},
        {SDLK_KP_9, 265},
        {SDLK_KP_ENTER, KeyCode::kKeypadEnter},
        {SDLK_LSHIFT, KeyCode::kLeftShift},
        {SDLK_RSHIFT, KeyCode::kRightShift},
        {SDLK_LCTRL, KeyCode::kLeftControl},
        {SDLK_RALT, KeyCode::kRightAlt},
        {SDLK_COMMA, ','},
        {SDLK_SLASH, '/'},
        {SDLK_LEFTBRACKET, '['},
        {SDLK_BACKQUOTE, '`'},
        {SDLK_PRINTSCREEN, KeyCode::kNone},
        {SDLK_AUDIOPLAY, KeyCode::kNone},
    };
    for (const auto& row : table) EXPECT_EQ(keyCode(row.key), row.code) << SDL_GetKeyName(row.key);
}

// Two sweeps are needed because SDL has two kinds of key codes: small ones equal to a character,
// and ones made from a scancode with a high bit set, which counting up from 0 to 399 never
// reaches. Keys without a number take part too, so `kNone` has to count as valid.
TEST(SdlKeyMapping, EveryNumberedKeyFitsTheInputTable) {
    for (SDL_Keycode key = 0; key < 400; ++key) EXPECT_TRUE(KeyCode::valid(keyCode(key))) << key;
    for (SDL_Scancode s = SDL_SCANCODE_A; s < SDL_NUM_SCANCODES; s = static_cast<SDL_Scancode>(s + 1))
        EXPECT_TRUE(KeyCode::valid(keyCode(SDL_SCANCODE_TO_KEYCODE(s)))) << s;
}

// The codes follow the game's own order, not SDL's: SDL numbers Back before the shoulders, yet
// here the shoulders are 334 and 335 and Back is 336. Adding 330 to the SDL value would therefore
// be wrong.
TEST(SdlControllerMapping, ButtonsAreJoystickCodesAndTheDpadIsNot) {
    const struct {
        SDL_GameControllerButton button;
        int code;
    } table[] = {
        {SDL_CONTROLLER_BUTTON_A, 330},
        {SDL_CONTROLLER_BUTTON_B, 331},
        {SDL_CONTROLLER_BUTTON_X, 332},
        {SDL_CONTROLLER_BUTTON_Y, 333},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 334},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 335},
        {SDL_CONTROLLER_BUTTON_BACK, 336},
        {SDL_CONTROLLER_BUTTON_START, 337},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 338},
        {SDL_CONTROLLER_BUTTON_TOUCHPAD, 346},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::kNone},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::kNone},
        {SDL_CONTROLLER_BUTTON_INVALID, KeyCode::kNone},
    };
    for (const auto& row : table) EXPECT_EQ(controllerButtonCode(row.button), row.code) << row.button;
    EXPECT_EQ(controllerButtonCode(SDL_CONTROLLER_BUTTON_A), KeyCode::kJoystickButton0) << "A is button 0";
    // The table samples only some buttons. This loop covers the rest, so a button mapped outside
    // the joystick range is caught even if no row names it.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const int code = controllerButtonCode(static_cast<SDL_GameControllerButton>(b));
        if (code != KeyCode::kNone) {
            EXPECT_GE(code, KeyCode::kJoystickButton0);
            EXPECT_LE(code, KeyCode::kJoystickButton19);
        }
    }
}

// Raw readings as the mix takes them, then through its dead zone.
TEST(SdlControllerMapping, StickReadingsLoseTheDeadZoneAndKeepTheirRange) {
    const struct {
        Sint16 raw;
        float value;
    } table[] = {
        {0, 0},          {3000, 0},         {-6553, 0},  // inside 0.2
        {32767, 1},      {-32768, -1},                   // the ends stay the ends
        {16384, 0.375f}, {-16384, -0.375f},              // halfway: (0.5 - 0.2) / 0.8
        {6554, 0},                                       // right at the edge
    };
    // The tolerance absorbs the uneven range of a 16-bit reading, where 32767 / 32768 is 0.99997.
    // It also lets 6554 count as 0: that is 0.20001 of full range, about 0.00002 after the dead
    // zone.
    for (const auto& row : table) EXPECT_NEAR(stickValue(stickReading(row.raw)), row.value, 1e-3f) << row.raw;
    // 6700 / 32768 is about 0.2045, and (0.2045 - 0.2) / 0.8 is about 0.0056. Without the
    // rescaling the stick would jump straight to 0.2 at the edge, and the second check would fail.
    EXPECT_GT(stickValue(stickReading(6700)), 0.0f) << "just past the edge it moves, from 0";
    EXPECT_LT(stickValue(stickReading(6700)), 0.01f);
}
