// The one device mix of both wings: which keys steer and jump, a controller's stick
// through its dead zone, its d-pad and buttons, and every device together by the
// further push. Read back from the input table the mix writes.
#include "platform/input/DeviceMix.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace devicemix {

struct Mixed {
    Input input;
    DeviceMix mix;
    float h() const { return input.getAxis(kHorizontalAxis); }
    float v() const { return input.getAxis(kVerticalAxis); }
    bool jump() const { return input.getButton(kJumpButton); }
};

TEST(DeviceMix, KeysSteerAndJumpByTheBindingsTable) {
    const struct {
        int key;
        float h, v;
        bool jump;
    } table[] = {
        {KeyCode::kLeftArrow, -1, 0, false}, {KeyCode::kA, -1, 0, false},      {KeyCode::kRightArrow, 1, 0, false},
        {KeyCode::kD, 1, 0, false},          {KeyCode::kUpArrow, 0, 1, false}, {KeyCode::kW, 0, 1, false},
        {KeyCode::kDownArrow, 0, -1, false}, {KeyCode::kS, 0, -1, false},      {KeyCode::kSpace, 0, 0, true},
        {KeyCode::kQ, 0, 0, false},          {KeyCode::kReturn, 0, 0, false},  {KeyCode::kKeypad0 + 4, 0, 0, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        Mixed m;
        m.mix.key(m.input, row.key, true);
        EXPECT_EQ(m.h(), row.h);
        EXPECT_EQ(m.v(), row.v);
        EXPECT_EQ(m.jump(), row.jump);
        EXPECT_TRUE(m.input.getKey(row.key)) << "the key itself reaches the table";
        m.mix.key(m.input, row.key, false);
        EXPECT_EQ(m.h(), 0.0f);
        EXPECT_EQ(m.v(), 0.0f);
        EXPECT_FALSE(m.jump());
    }
}

TEST(DeviceMix, OppositeKeysCancelAndTheLastKeyOfADirectionKeepsItHeld) {
    Mixed m;
    m.mix.key(m.input, KeyCode::kLeftArrow, true);
    m.mix.key(m.input, KeyCode::kRightArrow, true);
    EXPECT_EQ(m.h(), 0.0f);
    m.mix.key(m.input, KeyCode::kLeftArrow, false);
    EXPECT_EQ(m.h(), 1.0f);
    m.mix.key(m.input, KeyCode::kD, true);
    m.mix.key(m.input, KeyCode::kRightArrow, false);
    EXPECT_EQ(m.h(), 1.0f) << "D still holds right";
}

TEST(DeviceMix, TheStickLosesItsDeadZoneAndIsRescaledFromItsEdge) {
    const struct {
        float raw, value;
    } table[] = {
        {0, 0}, {0.1f, 0}, {-0.2f, 0}, {0.5f, 0.375f}, {-0.5f, -0.375f},
        {1, 1}, {-1, -1},  {3, 1},     {NAN, 0},       {INFINITY, 0},
    };
    for (const auto& row : table) EXPECT_NEAR(stickValue(row.raw), row.value, 1e-6f) << row.raw;
    EXPECT_GT(stickValue(0.21f), 0.0f);
    EXPECT_LT(stickValue(0.21f), 0.02f) << "just past the edge the value starts from rest";
}

TEST(DeviceMix, TheFurtherPushWinsEachAxisAndATieKeepsTheFirst) {
    EXPECT_EQ(furtherPush(0, 0.4f), 0.4f);
    EXPECT_EQ(furtherPush(-1, 0.4f), -1.0f);
    EXPECT_EQ(furtherPush(1, -1), 1.0f);
    EXPECT_EQ(furtherPush(0, 0), 0.0f);

    Mixed m;
    m.mix.padStick(m.input, 7, PadAxis::X, 0.6f);  // 0.5 after the dead zone
    EXPECT_FLOAT_EQ(m.h(), 0.5f);
    m.mix.key(m.input, KeyCode::kLeftArrow, true);
    EXPECT_EQ(m.h(), -1.0f) << "a held key beats a half push";
    m.mix.key(m.input, KeyCode::kLeftArrow, false);
    m.mix.padStick(m.input, 8, PadAxis::X, -1.0f);
    EXPECT_EQ(m.h(), -1.0f) << "the second controller pushes further";
    m.mix.padDpad(m.input, 7, PadDirection::Right, true);
    EXPECT_EQ(m.h(), 1.0f) << "a full push each way: the controller met first keeps it";
}

TEST(DeviceMix, TheDpadSteersEachWayAndIsNoKeyCode) {
    const struct {
        PadDirection d;
        float h, v;
    } table[] = {{PadDirection::Up, 0, 1},
                 {PadDirection::Down, 0, -1},
                 {PadDirection::Left, -1, 0},
                 {PadDirection::Right, 1, 0}};
    for (const auto& row : table) {
        Mixed m;
        m.mix.padDpad(m.input, 0, row.d, true);
        EXPECT_EQ(m.h(), row.h);
        EXPECT_EQ(m.v(), row.v);
        for (int n = 0; n < KeyCode::kJoystickButtonCount; ++n)
            EXPECT_FALSE(m.input.getKey(KeyCode::joystickButton(n)));
    }
}

TEST(DeviceMix, AControllerButtonIsHeldWhileAnyControllerHoldsItAndButtonZeroJumps) {
    Mixed m;
    m.mix.padButton(m.input, 1, 0, true);
    m.mix.padButton(m.input, 2, 0, true);
    EXPECT_TRUE(m.input.getKey(KeyCode::kJoystickButton0));
    EXPECT_TRUE(m.jump());
    m.mix.padButton(m.input, 1, 0, false);
    EXPECT_TRUE(m.input.getKey(KeyCode::kJoystickButton0)) << "the other controller still holds it";
    m.mix.padRemoved(m.input, 2);
    EXPECT_FALSE(m.input.getKey(KeyCode::kJoystickButton0));
    EXPECT_FALSE(m.jump());
    m.mix.padButton(m.input, 1, 7, true);
    EXPECT_TRUE(m.input.getKey(KeyCode::joystickButton(7)));
    EXPECT_FALSE(m.jump());
    m.mix.padButton(m.input, 1, KeyCode::kJoystickButtonCount, true);  // beyond the table: ignored
}

// A tap between two frames: both edges in one frame still press the key, and the
// axis it steered shows its push in the frame's peak while it reads at rest.
TEST(DeviceMix, ATapBetweenTwoFramesLeavesItsPressAndItsPush) {
    Mixed m;
    m.input.beginFrame();
    m.mix.key(m.input, KeyCode::kRightArrow, true);
    m.mix.key(m.input, KeyCode::kRightArrow, false);
    m.mix.key(m.input, KeyCode::kSpace, true);
    m.mix.key(m.input, KeyCode::kSpace, false);
    EXPECT_TRUE(m.input.getKeyDown(KeyCode::kRightArrow));
    EXPECT_EQ(m.h(), 0.0f);
    EXPECT_EQ(m.input.getAxisPeak(kHorizontalAxis), 1.0f);
    EXPECT_TRUE(m.input.getButtonDown(kJumpButton));
    m.input.beginFrame();
    EXPECT_EQ(m.input.getAxisPeak(kHorizontalAxis), 0.0f) << "the next frame starts from where the axis rests";
    EXPECT_FALSE(m.input.getButtonDown(kJumpButton));
}

}  // namespace devicemix
