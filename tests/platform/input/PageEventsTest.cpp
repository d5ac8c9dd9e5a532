// The browser page's input as its bridge queues it, translated natively: keys and
// pointers, focus and visibility, and the standard controller's stick, d-pad and
// buttons, given the numbers the desktop's controllers have.
#include "platform/input/PageEvents.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace pageevents {

// Packs key, pointer, focus and visibility events into the bridge's four-integer form, feeds them
// through PageEvents and asks Input what it now holds. The controller takes another path:
// gamepad() gets the stick and a mask of pressed buttons, one bit each. Tables build a fresh Page
// per row, so held keys and queued events cannot leak between rows. Nothing advances a frame
// between calls, so a press and its release are seen together.
struct Page {
    Input input;
    PageEvents page;
    void send(int32_t kind, int32_t a, int32_t b = 0, int32_t c = 0) {
        const int32_t e[4] = {kind, a, b, c};
        // Window pixels to canvas units as a 1080-pixel-high screen at half scale would.
        page.apply(e, input, [](Vec2 w) { return Vec2{w.x / 2, (1080 - w.y) / 2}; });
    }
};

TEST(PageEvents, PointersKeepTheirPhaseTheirIdAndTheirConvertedPlace) {
    const struct {
        int32_t kind;
        PointerPhase phase;
    } table[] = {{kPagePointerDown, PointerPhase::Down},
                 {kPagePointerMove, PointerPhase::Drag},
                 {kPagePointerUp, PointerPhase::Up}};
    for (const auto& row : table) {
        Page p;
        // For pointers the payload is x, y, id. The converter then gives 300 / 2 = 150 across and
        // (1080 - 80) / 2 = 500 up, so a missed flip or scale shows.
        p.send(row.kind, 300, 80, 4);
        ASSERT_EQ(p.input.pointerEvents().size(), 1u);
        const PointerEvent& e = p.input.pointerEvents().front();
        EXPECT_EQ(e.phase, row.phase);
        EXPECT_EQ(e.pointerId, 4) << "the finger's id, not a coordinate";
        EXPECT_FLOAT_EQ(e.x, 150);
        EXPECT_FLOAT_EQ(e.y, 500);
    }
    // Id 0 at pixel 0, 0 is a real pointer, although its whole payload is zeros.
    Page mouse;
    mouse.send(kPagePointerDown, 0, 0, 0);
    EXPECT_EQ(mouse.input.pointerEvents().front().pointerId, 0);
}

TEST(PageEvents, KeysGoThroughTheMixAndFocusAndVisibilityReachTheTable) {
    Page p;
    p.send(kPageKeyDown, KeyCode::kRightArrow);
    EXPECT_EQ(p.input.getAxis(kHorizontalAxis), 1.0f);
    p.send(kPageKeyDown, KeyCode::kSpace);
    EXPECT_TRUE(p.input.getButton(kJumpButton));
    // Releasing in the same frame drops the axis to 0 at once but must not erase the press edge,
    // or a quick tap would be lost.
    p.send(kPageKeyUp, KeyCode::kRightArrow);
    EXPECT_EQ(p.input.getAxis(kHorizontalAxis), 0.0f);
    EXPECT_TRUE(p.input.getKeyDown(KeyCode::kRightArrow)) << "the tap's press stays in the frame";
    p.send(kPageKeyDown, KeyCode::kLimit + 5);  // outside the numbering: nothing
    p.send(kPageFocus, 0);
    p.send(kPageHidden, 1);
    p.send(99, 1, 2, 3);  // a kind this build does not know
    EXPECT_FALSE(p.input.focused());
    EXPECT_TRUE(p.input.paused());
    EXPECT_TRUE(p.input.pointerEvents().empty());
}

TEST(PageEvents, TheControllersStickIsRescaledPastItsDeadZone) {
    // The rows fit a dead zone of 0.2: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The corner -1, 1 keeps
    // full deflection on both axes.
    const struct {
        float x, y, h, v;
    } table[] = {{0.1f, -0.15f, 0, 0}, {0.6f, 0, 0.5f, 0}, {0, -0.6f, 0, -0.5f}, {-1, 1, -1, 1}};
    for (const auto& row : table) {
        Page p;
        p.page.gamepad(true, row.x, row.y, 0, p.input);
        EXPECT_FLOAT_EQ(p.input.getAxis(kHorizontalAxis), row.h) << row.x;
        EXPECT_FLOAT_EQ(p.input.getAxis(kVerticalAxis), row.v) << row.y;
    }
}

TEST(PageEvents, TheDpadSteersItsOwnWayEach) {
    const struct {
        int bit;
        float h, v;
    } table[] = {{12, 0, 1}, {13, 0, -1}, {14, -1, 0}, {15, 1, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.bit);
        Page p;
        p.page.gamepad(true, 0, 0, 1u << row.bit, p.input);
        EXPECT_EQ(p.input.getAxis(kHorizontalAxis), row.h);
        EXPECT_EQ(p.input.getAxis(kVerticalAxis), row.v);
        p.page.gamepad(true, 0, 0, 0, p.input);
        EXPECT_EQ(p.input.getAxis(kHorizontalAxis), 0.0f);
        EXPECT_EQ(p.input.getAxis(kVerticalAxis), 0.0f);
    }
}

TEST(PageEvents, StandardButtonsGetTheDesktopsNumbersAndAPadThatLeavesLetsGo) {
    // Buttons 8 to 11 move down two places to 6 to 9, because 6 and 7, the standard layout's
    // triggers, go to 17 and 18.
    const struct {
        int standard, game;
    } table[] = {{0, 0}, {1, 1},  {2, 2},  {3, 3},   {4, 4},  {5, 5}, {8, 6},
                 {9, 7}, {10, 8}, {11, 9}, {16, 10}, {6, 17}, {7, 18}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.standard);
        EXPECT_EQ(gameButtonOfStandardPad(row.standard), row.game);
        Page p;
        p.page.gamepad(true, 0, 0, 1u << row.standard, p.input);
        EXPECT_TRUE(p.input.getKeyDown(KeyCode::joystickButton(row.game)));
        EXPECT_EQ(p.input.getButton(kJumpButton), row.game == 0);
        // The button's bit is still set here: a disconnected pad must release it whatever the mask
        // says.
        p.page.gamepad(false, 0, 0, 1u << row.standard, p.input);
        EXPECT_FALSE(p.input.getKey(KeyCode::joystickButton(row.game))) << "gone with the pad";
    }
    // The d-pad steers the axes, so its bits have no button number.
    for (int dpad = 12; dpad <= 15; ++dpad) EXPECT_EQ(gameButtonOfStandardPad(dpad), -1);
    EXPECT_EQ(gameButtonOfStandardPad(17), -1);
}

}  // namespace pageevents
