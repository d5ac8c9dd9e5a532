#pragma once
// Key codes in the game's numbering. Scene data stores these numbers (a menu's
// activate key, for example), so they never change.
//
//   printable keys     their character: Space = 32, '0'..'9' = 48..57, 'a'..'z' = 97..122
//   control keys       Backspace = 8, Tab = 9, Return = 13, Escape = 27, Delete = 127
//   keypad             256..271
//   arrows             Up = 273, Down = 274, Right = 275, Left = 276
//   function keys      F1..F15 = 282..296
//   modifiers          303..310
//   controller buttons button N of any controller = 330 + N, N = 0..19
//   controller d-pad   Up = 350, Down = 351, Left = 352, Right = 353 (held while any
//                      controller holds that direction)
//
// Every code is below kLimit; the input table holds one slot per code.
namespace platform {

struct KeyCode {
    static constexpr int kLimit = 512;

    static constexpr int kNone = 0;
    static constexpr int kBackspace = 8;
    static constexpr int kTab = 9;
    static constexpr int kReturn = 13;
    static constexpr int kEscape = 27;
    static constexpr int kSpace = 32;
    static constexpr int kDelete = 127;

    static constexpr int kDigit0 = 48;
    static constexpr int kDigit1 = 49;
    static constexpr int kDigit2 = 50;
    static constexpr int kDigit3 = 51;
    static constexpr int kDigit4 = 52;
    static constexpr int kDigit5 = 53;
    static constexpr int kDigit6 = 54;
    static constexpr int kDigit7 = 55;
    static constexpr int kDigit8 = 56;
    static constexpr int kDigit9 = 57;

    static constexpr int kA = 97;
    static constexpr int kB = 98;
    static constexpr int kC = 99;
    static constexpr int kD = 100;
    static constexpr int kE = 101;
    static constexpr int kF = 102;
    static constexpr int kG = 103;
    static constexpr int kH = 104;
    static constexpr int kI = 105;
    static constexpr int kJ = 106;
    static constexpr int kK = 107;
    static constexpr int kL = 108;
    static constexpr int kM = 109;
    static constexpr int kN = 110;
    static constexpr int kO = 111;
    static constexpr int kP = 112;
    static constexpr int kQ = 113;
    static constexpr int kR = 114;
    static constexpr int kS = 115;
    static constexpr int kT = 116;
    static constexpr int kU = 117;
    static constexpr int kV = 118;
    static constexpr int kW = 119;
    static constexpr int kX = 120;
    static constexpr int kY = 121;
    static constexpr int kZ = 122;

    static constexpr int kKeypad0 = 256;  // keypad 0..9 are 256..265
    static constexpr int kKeypadEnter = 271;

    static constexpr int kUpArrow = 273;
    static constexpr int kDownArrow = 274;
    static constexpr int kRightArrow = 275;
    static constexpr int kLeftArrow = 276;

    static constexpr int kF1 = 282;  // F1..F15 are 282..296

    static constexpr int kRightShift = 303;
    static constexpr int kLeftShift = 304;
    static constexpr int kRightControl = 305;
    static constexpr int kLeftControl = 306;
    static constexpr int kRightAlt = 307;
    static constexpr int kLeftAlt = 308;

    // Buttons of any connected controller (the A button is button 0).
    static constexpr int kJoystickButtonCount = 20;
    static constexpr int kJoystickButton0 = 330;
    static constexpr int kJoystickButton19 = kJoystickButton0 + kJoystickButtonCount - 1;  // 349

    static constexpr int kPadUp = 350;
    static constexpr int kPadDown = 351;
    static constexpr int kPadLeft = 352;
    static constexpr int kPadRight = 353;

    // A controller's button or d-pad direction.
    static constexpr bool controller(int code) { return code >= kJoystickButton0 && code <= kPadRight; }
    static constexpr int joystickButton(int n) { return kJoystickButton0 + n; }
    static constexpr int letter(char c) { return kA + (c - 'a'); }
    static constexpr bool valid(int code) { return code >= 0 && code < kLimit; }
};

static_assert(KeyCode::kJoystickButton19 == 349);
static_assert(KeyCode::letter('z') == 122);

}  // namespace platform
