/*
 * Checks the input table that sources write and components read. Controls keep a held state across
 * frames, while their down and up transitions, like pointer events, clicks and application events,
 * last until the next beginFrame. Tests that hold for named buttons and key codes alike run
 * through a pair of write and read functions, so both kinds must follow the same rules. The
 * remaining tests cover name lookup, unknown names and codes, axis limits and the state that
 * pointer and application events leave behind.
 */
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// A button-like control of the table: a named button or a key code.
struct Control {
    std::string label;
    // Writes the control's current state, true for pressed; the table itself works out from
    // successive writes whether that is a transition.
    std::function<void(Input&, bool)> set;
    // Gathers the three separate getters into one ButtonState in the order held, went down, went
    // up, so one comparison checks them all.
    std::function<ButtonState(const Input&)> read;
};

void PrintTo(const Control& c, std::ostream* os) { *os << c.label; }

Control namedButton(const std::string& name) {
    // The lambdas copy the name, since they outlive the reference they were made from: the test
    // parameters are built long before the tests run.
    return {"button " + name, [name](Input& in, bool d) { in.setButton(name, d); },
            [name](const Input& in) {
                return ButtonState{in.getButton(name), in.getButtonDown(name), in.getButtonUp(name)};
            }};
}

Control key(int code) {
    return {"key " + std::to_string(code), [code](Input& in, bool d) { in.setKey(code, d); },
            [code](const Input& in) { return ButtonState{in.getKey(code), in.getKeyDown(code), in.getKeyUp(code)}; }};
}

class ControlTest : public testing::TestWithParam<Control> {
protected:
    Input input;
    // Starts a new frame and then applies the writes in order. An empty list just lets one frame
    // pass, which clears the transitions.
    void frame(std::initializer_list<bool> writes) {
        input.beginFrame();
        for (bool w : writes) GetParam().set(input, w);
    }
    ButtonState state() const { return GetParam().read(input); }
};

TEST_P(ControlTest, WentDownAndUpLastExactlyOneFrame) {
    // A source that reports the device state on every poll writes "down" again
    // and again; only the first frame is a press.
    struct Step {
        std::vector<bool> writes;
        ButtonState expected;
    };
    // Each row is one frame and builds on the state left by the rows before it, so rows cannot be
    // reordered or removed on their own.
    const std::vector<Step> steps = {
        {{}, {false, false, false}},
        {{true}, {true, true, false}},
        {{true}, {true, false, false}},
        {{}, {true, false, false}},  // held persists without writes
        {{true}, {true, false, false}},
        {{false}, {false, false, true}},
        {{false}, {false, false, false}},
        {{}, {false, false, false}},
        {{true}, {true, true, false}},  // a second press is a press again
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        input.beginFrame();
        for (bool w : steps[i].writes) GetParam().set(input, w);
        EXPECT_EQ(state(), steps[i].expected) << "frame " << i;
    }
}

// The transition flags accumulate within a frame while held follows the last write. For a tap,
// true sets held and went down, then false clears held and sets went up, giving {false, true,
// true}. Writing the state a control already has sets nothing.
TEST_P(ControlTest, TransitionsInsideOneFrameAreAllSeen) {
    struct Case {
        const char* label;
        bool heldBefore;
        std::vector<bool> writes;
        ButtonState expected;
    };
    const std::vector<Case> cases = {
        {"tap between two polls", false, {true, false}, {false, true, true}},
        {"release and press again", true, {false, true}, {true, true, true}},
        {"press, release, press", false, {true, false, true}, {true, true, true}},
        {"release while released", false, {false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        Input fresh;
        // Replaces the whole table, so nothing held in one case leaks into the next.
        input = fresh;
        if (c.heldBefore) frame({true});
        // The empty frame clears the press made by the setup line; otherwise its went down flag
        // would be mixed with the transitions under test.
        frame({});
        for (bool w : c.writes) GetParam().set(input, w);
        EXPECT_EQ(state(), c.expected) << c.label;
        // One frame later both flags must be gone while held keeps its last value.
        frame({});
        EXPECT_EQ(state(), (ButtonState{c.expected.held, false, false})) << c.label << ", next frame";
    }
}

// Covers a plain name, a name with a blank, a keyboard key, and the first and last joystick
// buttons.
INSTANTIATE_TEST_SUITE_P(Controls, ControlTest,
                         testing::Values(namedButton("Jump"), namedButton("Fire 2"), key(KeyCode::kSpace),
                                         key(KeyCode::kJoystickButton0), key(KeyCode::kJoystickButton19)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "button Fire 2" becomes button_Fire_2.
                             std::string s = info.param.label;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

TEST(InputTest, ControlsAreIndependent) {
    Input input;
    input.beginFrame();
    input.setButton("Jump", true);
    input.setKey(KeyCode::kA, true);
    EXPECT_FALSE(input.getButton("Fire"));
    EXPECT_FALSE(input.getKey(KeyCode::letter('b')));
    // A table that wrapped codes at 256 would report this one as held.
    EXPECT_FALSE(input.getKey(KeyCode::kA + 256));  // no aliasing across the table
    input.beginFrame();
    input.setButton("Fire", true);
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButtonDown("Jump"));
    EXPECT_TRUE(input.getButtonDown("Fire"));
}

TEST(InputTest, EveryKeyChangedInOneFrameIsClearedByTheNext) {
    // Every code pressed (and a few released again) in one frame: the next frame shows
    // each one held or released, none of them as a fresh press or release.
    Input input;
    input.beginFrame();
    for (int code = 0; code < KeyCode::kLimit; ++code) input.setKey(code, true);
    // Codes 0, 7, 14 and so on are pressed and released within the same frame, so they show both
    // transitions, while the others show only the press.
    for (int code = 0; code < KeyCode::kLimit; code += 7) input.setKey(code, false);
    for (int code = 0; code < KeyCode::kLimit; ++code) {
        ASSERT_TRUE(input.getKeyDown(code)) << code;
        ASSERT_EQ(input.getKeyUp(code), code % 7 == 0) << code;
    }
    input.beginFrame();
    for (int code = 0; code < KeyCode::kLimit; ++code) {
        EXPECT_EQ(input.getKey(code), code % 7 != 0) << code;
        EXPECT_FALSE(input.getKeyDown(code)) << code;
        EXPECT_FALSE(input.getKeyUp(code)) << code;
    }
}

TEST(InputTest, NamesAreMatchedByContentNotByTerminator) {
    Input input;
    const std::string text = "JumpHorizontal";
    std::string_view view(text);
    // This view has no terminator after Jump: the next character in memory is the H of Horizontal.
    // A lookup that ignored the length would register the name JumpHorizontal.
    input.setButton(view.substr(0, 4), true);
    input.setAxis(view.substr(4), 0.5f);
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButton("JumpHorizontal"));
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.buttonCount(), 1u);
    EXPECT_EQ(input.buttonName(input.buttonIndex("Jump")), "Jump");
}

// Callers may keep an index instead of looking the name up each time, so adding 100 more names
// must neither move Jump nor change its state.
TEST(InputTest, IndicesStayValidAsNamesAreAdded) {
    Input input;
    input.setButton("Jump", true);
    std::size_t jump = input.buttonIndex("Jump");
    for (int i = 0; i < 100; ++i) input.setButton("b" + std::to_string(i), i % 2 == 0);
    EXPECT_EQ(input.buttonIndex("Jump"), jump);
    EXPECT_TRUE(input.buttonState(jump).held);
    EXPECT_TRUE(input.getButton("b98"));
    EXPECT_FALSE(input.getButton("b99"));
}

TEST(InputTest, UnknownNamesAndCodesReadAsReleased) {
    Input input;
    // Codes just below and just past the table are ignored when written, instead of touching
    // memory outside it.
    input.setKey(-1, true);
    input.setKey(KeyCode::kLimit, true);
    EXPECT_FALSE(input.getButton("Jump"));
    EXPECT_FALSE(input.getButtonDown("Jump"));
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.buttonIndex("Jump"), Input::kNoIndex);
    // The index returned for an unknown name can be passed straight back and reads as released, so
    // callers need no check in between.
    EXPECT_EQ(input.buttonState(Input::kNoIndex), ButtonState{});
    for (int code : {-1, KeyCode::kLimit, std::numeric_limits<int>::max()}) EXPECT_FALSE(input.getKeyDown(code));
    EXPECT_EQ(input.buttonCount(), 0u);  // reading never adds a name
}

TEST(InputTest, AxisIsClampedAndPersists) {
    struct Case {
        float written, read;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Values outside -1 to 1, infinities included, go to the nearer limit. NaN needs its own
    // handling, because comparisons with it are false and a plain clamp could let it through; it
    // reads as 0.
    const std::vector<Case> cases = {{0.25f, 0.25f}, {1.0f, 1.0f},   {-1.0f, -1.0f}, {1.5f, 1.0f},
                                     {-7.0f, -1.0f}, {inf, 1.0f},    {-inf, -1.0f},  {0.0f, 0.0f},
                                     {std::nanf(""), 0.0f}};
    Input input;
    for (const Case& c : cases) {
        input.beginFrame();
        input.setAxis("Horizontal", c.written);
        EXPECT_EQ(input.getAxis("Horizontal"), c.read) << "written " << c.written;
        input.beginFrame();
        EXPECT_EQ(input.getAxis("Horizontal"), c.read) << "next frame, written " << c.written;
    }
    input.setAxis("Vertical", -0.5f);
    EXPECT_EQ(input.getAxis("Vertical"), -0.5f);
    // The last case wrote NaN, so Horizontal was left at 0, and writing Vertical must not change
    // that.
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
}

TEST(InputTest, PointerEventsAreThisFramesAndStateCarriesOver) {
    Input input;
    input.beginFrame();
    // The id is left out and defaults to 0, as the comparison below expects.
    input.pushPointer({PointerPhase::Down, 10, 20});
    input.pushPointer({PointerPhase::Drag, 15, 25, 3});
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0], (PointerEvent{PointerPhase::Down, 10, 20, 0}));
    EXPECT_EQ(input.pointerEvents()[1], (PointerEvent{PointerPhase::Drag, 15, 25, 3}));

    input.beginFrame();
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_TRUE(input.pointerDown());
    // The position is that of the last event, the drag by pointer 3, and outlives the event list
    // that beginFrame has just emptied.
    EXPECT_EQ(input.pointerPosition(), (Vec2{15, 25}));

    input.beginFrame();
    input.pushPointer({PointerPhase::Up, 30, 5});
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vec2{30, 5}));
    input.pushPointer({PointerPhase::Down, std::nanf(""), 1});
    EXPECT_EQ(input.pointerEvents().back().x, 0.0f);  // a broken device reading never poisons positions
}

// Application events are kept as a list and not only as a final state: focus is lost and regained
// within the frame, so focused() ends up true, yet both changes can still be read in order. Clicks
// have a list of their own.
TEST(InputTest, ApplicationEventsKeepTheirOrderForOneFrame) {
    Input input;
    input.beginFrame();
    input.pushClick("Canvas/Play");
    input.pushFocus(false);
    input.pushPause(true);
    input.pushFocus(true);
    input.pushClick("Canvas/Quit");
    EXPECT_EQ(input.clicks(), (std::vector<std::string>{"Canvas/Play", "Canvas/Quit"}));
    EXPECT_EQ(input.appEvents(), (std::vector<AppEvent>{{AppEventKind::Focus, false},
                                                        {AppEventKind::Pause, true},
                                                        {AppEventKind::Focus, true}}));
    EXPECT_TRUE(input.focused());
    EXPECT_TRUE(input.paused());

    input.beginFrame();
    EXPECT_TRUE(input.clicks().empty());
    EXPECT_TRUE(input.appEvents().empty());
    // Only the events are dropped with the frame; the pause lasts until another pause event ends
    // it.
    EXPECT_TRUE(input.paused());
}

}  // namespace
}  // namespace platform
