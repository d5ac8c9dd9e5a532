/*
 * Checks the JSON format of input scripts and their playback. Faulty texts go through parse, which
 * must name the place and the fault and hand back no events; good ones are compared event by
 * event, also after a round trip through toJson or a file. The playback tests then feed a script
 * through ScriptInputSource into an Input table, calling beginFrame before each poll, and compare
 * what the table shows. Expected playback is written as snapshot lines, so those tests also depend
 * on the exact wording of the snapshot helper.
 */
#include "platform/input/InputScript.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/InputSnapshot.hpp"
#include "platform/input/ScriptInputSource.hpp"

namespace platform {
namespace {

using testing::HasSubstr;

// One row of the table of refused texts. The label serves both as the printed value and, with its
// punctuation replaced, as the test's name, so it must stay unique after that replacement.
struct BadScript {
    const char* label;
    std::string text;
    std::string fragment;  // expected in the first error line
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadScript. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.label; }

class BadScriptTest : public testing::TestWithParam<BadScript> {};

// The body is pasted in unchanged, so it may hold several events separated by commas, or something
// that is no event at all, such as the bare 1 in one of the cases.
std::string event(const std::string& body) { return R"({"events": [)" + body + "]}"; }

TEST_P(BadScriptTest, IsRefusedWithWhereAndWhat) {
    InputScriptLoad load = InputScript::parse(GetParam().text, "moves.json");
    ASSERT_FALSE(load.ok());
    // Each message has to open with the name given to parse; the fragment is then looked for
    // anywhere in the first message, so a row may leave out the prefix or the tail.
    EXPECT_THAT(load.errors[0], testing::StartsWith("moves.json"));
    EXPECT_THAT(load.errors[0], HasSubstr(GetParam().fragment));
    // A refused script yields nothing, not even its good events: the row with a bad fourth event
    // has three valid ones before it.
    EXPECT_TRUE(load.script.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, BadScriptTest,
    testing::Values(
        BadScript{"extra comma", "{\n  \"events\": [\n    {\"frame\": 1,, }\n  ]\n}", "moves.json:3:17: malformed JSON"},
        BadScript{"cut short", R"({"events": [)", "moves.json:1:13: malformed JSON"},
        BadScript{"empty file", "", "moves.json:1:1: malformed JSON"},
        BadScript{"bad literal at line end", "{\n  \"events\": tru\n}", "moves.json:2:16: malformed JSON"},
        BadScript{"text after the object", "{\"events\": []}\n\nx", "moves.json:3:1: malformed JSON"},
        BadScript{"not an object", "[]", "moves.json: /: expected an object"},
        BadScript{"no events", "{}", R"(moves.json: /: missing "events")"},
        BadScript{"events not an array", R"({"events": {}})", "moves.json: /events: expected an array"},
        BadScript{"unknown top member", R"({"events": [], "evnets": []})", "moves.json: /evnets: unknown key (expected events, seed); did you mean 'events'?"},
        BadScript{"negative seed", R"({"events": [], "seed": -2})", "moves.json: /seed: expected a whole number"},
        BadScript{"event not an object", event("1"), "moves.json: /events/0: expected an object"},
        BadScript{"no kind", event(R"({"frame": 0, "down": true})"),
                  R"(moves.json: /events/0: expected one of "button", "axis")"},
        BadScript{"two kinds", event(R"({"frame": 0, "button": "Jump", "axis": "Horizontal", "down": true})"),
                  R"(/events/0: expected exactly one of "button", "axis", "key", "pointer", "click", "focus", )"
                  R"("pause", "storefront", "keyboard", "controller", found "button" and "axis")"},
        BadScript{"missing frame", event(R"({"button": "Jump", "down": true})"), R"(/events/0: missing "frame")"},
        BadScript{"negative frame", event(R"({"frame": -1, "focus": true})"),
                  "/events/0/frame: expected a whole number >= 0, got -1"},
        BadScript{"fractional frame", event(R"({"frame": 2.5, "focus": true})"),
                  "/events/0/frame: expected a whole number >= 0, got 2.5"},
        BadScript{"frame as text", event(R"({"frame": "3", "focus": true})"), "/events/0/frame: expected a whole"},
        BadScript{"down as number", event(R"({"frame": 0, "button": "Jump", "down": 1})"),
                  "/events/0/down: expected true or false, got 1"},
        BadScript{"button without down", event(R"({"frame": 0, "button": "Jump"})"),
                  R"(/events/0: missing "down" (true or false))"},
        BadScript{"button name not text", event(R"({"frame": 0, "button": 3, "down": true})"),
                  "/events/0/button: expected a non-empty string, got 3"},
        BadScript{"axis without value", event(R"({"frame": 0, "axis": "Horizontal"})"),
                  R"(/events/0: missing "value")"},
        BadScript{"axis out of range", event(R"({"frame": 0, "axis": "Horizontal", "value": 1.5})"),
                  "/events/0/value: expected a number from -1 to 1, got 1.5"},
        BadScript{"axis as text", event(R"({"frame": 0, "axis": "Horizontal", "value": "1"})"),
                  "/events/0/value: expected a number from -1 to 1"},
        BadScript{"key past the table", event(R"({"frame": 0, "key": 512, "down": true})"),
                  "/events/0/key: expected a whole number from 0 to 511, got 512"},
        BadScript{"key by name", event(R"({"frame": 0, "key": "space", "down": true})"),
                  "/events/0/key: expected a whole number from 0 to 511"},
        BadScript{"keyboard with a controller's code", event(R"({"frame": 0, "keyboard": 330, "down": true})"),
                  "/events/0/keyboard: expected a whole number from 1 to 329, got 330"},
        BadScript{"controller button past its buttons", event(R"({"frame": 0, "controller": 20, "down": true})"),
                  "/events/0/controller: expected a whole number from 0 to 19, got 20"},
        BadScript{"unknown d-pad direction", event(R"({"frame": 0, "controller": "north", "down": true})"),
                  R"(/events/0/controller: expected one of "up", "down", "left", "right", got "north")"},
        BadScript{"unknown pointer phase", event(R"({"frame": 0, "pointer": "hover", "x": 1, "y": 2})"),
                  R"(/events/0/pointer: expected one of "down", "drag", "up", got "hover")"},
        BadScript{"pointer without y", event(R"({"frame": 0, "pointer": "down", "x": 1})"),
                  R"(/events/0: missing "y")"},
        BadScript{"pointer past float range", event(R"({"frame": 0, "pointer": "down", "x": 1e300, "y": 2})"),
                  "/events/0/x: expected a number"},
        BadScript{"negative pointer id", event(R"({"frame": 0, "pointer": "up", "x": 1, "y": 2, "id": -1})"),
                  "/events/0/id: expected a whole number from 0"},
        BadScript{"empty click path", event(R"({"frame": 0, "click": ""})"),
                  "/events/0/click: expected a non-empty string"},
        BadScript{"pause as text", event(R"({"frame": 0, "pause": "yes"})"),
                  R"(/events/0/pause: expected true or false, got "yes")"},
        BadScript{"member of another kind", event(R"({"frame": 0, "focus": true, "value": 1})"),
                  "/events/0/value: unknown key (expected frame, focus)"},
        BadScript{"member name needing escapes", event(R"({"frame": 0, "focus": true, "a/b~c": 1})"),
                  "/events/0/a~1b~0c: unknown key"},
        BadScript{"fourth event bad",
                  event(R"({"frame": 0, "focus": true}, {"frame": 1, "focus": true}, {"frame": 2, "pause": true},)"
                        R"({"frame": 3, "key": 13})"),
                  R"(moves.json: /events/3: missing "down")"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "extra comma"
        // becomes extra_comma. The cast to unsigned char matters because isalnum is undefined for
        // negative char values.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Parsing goes on after a bad event and collects errors in file order: event 1 gives two, one for
// each wrong member, and event 2 gives one for its missing kind.
TEST(InputScriptTest, ReportsEveryBadEvent) {
    InputScriptLoad load = InputScript::parse(
        event(R"({"frame": 0, "focus": true}, {"frame": -4, "focus": 1}, {"frame": 2}, {"frame": 3, "pause": false})"),
        "moves.json");
    EXPECT_THAT(load.errors, testing::ElementsAre(HasSubstr("/events/1/frame:"), HasSubstr("/events/1/focus:"),
                                                  HasSubstr("/events/2: expected one of")));
    // Events 0 and 3 are valid, yet they are dropped with the rest, so a caller cannot end up
    // playing half a script.
    EXPECT_TRUE(load.script.events().empty());
}

TEST(InputScriptTest, ReadsEveryKindOfEvent) {
    InputScriptLoad load = InputScript::parse(R"({"seed": 99, "events": [
        {"frame": 5, "button": "Jump", "down": true},
        {"frame": 1, "axis": "Horizontal", "value": -0.25},
        {"frame": 5, "key": 330, "down": false},
        {"frame": 2, "pointer": "drag", "x": 12.5, "y": -3, "id": 4},
        {"frame": 1, "click": "Canvas/Menu/Play"},
        {"frame": 0, "focus": false},
        {"frame": 5, "pause": true}]})",
                                              "moves.json");
    // The message is evaluated only when the assertion fails, so errors[0] is not read from an
    // empty list on success.
    ASSERT_TRUE(load.ok()) << load.errors[0];
    // Sets only frame and kind and leaves the other fields at their defaults, so the comparison
    // also catches a parser that fills a field the event did not mention.
    auto ev = [](int64_t frame, InputEventKind kind) {
        InputEvent e;
        e.frame = frame;
        e.kind = kind;
        return e;
    };
    std::vector<InputEvent> expected;
    // Focus and pause have no member of their own in the event: their value is stored in down.
    // Here the false from the file equals the default, while the pause below has to set it.
    expected.push_back(ev(0, InputEventKind::Focus));
    expected.push_back(ev(1, InputEventKind::Axis));
    expected.back().name = "Horizontal";
    expected.back().value = -0.25f;
    expected.push_back(ev(1, InputEventKind::Click));
    expected.back().name = "Canvas/Menu/Play";
    expected.push_back(ev(2, InputEventKind::Pointer));
    expected.back().pointer = {PointerPhase::Drag, 12.5f, -3.0f, 4};
    expected.push_back(ev(5, InputEventKind::Button));
    expected.back().name = "Jump";
    expected.back().down = true;
    expected.push_back(ev(5, InputEventKind::Key));
    // The file gives the raw code 330, which is the first joystick button; a key event takes codes
    // from the whole table, unlike a keyboard event, which stops at 329.
    expected.back().code = KeyCode::kJoystickButton0;
    expected.push_back(ev(5, InputEventKind::Pause));
    expected.back().down = true;
    EXPECT_EQ(load.script.events(), expected);  // sorted by frame, file order kept within a frame
    EXPECT_EQ(load.script.seed(), 99u);
    EXPECT_EQ(load.script.lastFrame(), 5);
}

// Each value is picked to strain the writer: 1/3 has no finite decimal form and needs enough
// digits to give the same float again, -1e-7 and 1e30 are very small and very large, and the name
// holds quotes, a backslash and UTF-8 bytes beyond ASCII.
TEST(InputScriptTest, WritesTextThatReadsBackExactly) {
    std::vector<InputEvent> events(10);
    const char* odd = "Canvas/\"Odd\" name/Bot\xc3\xa3o\\x";
    events[0] = {3, InputEventKind::Axis, "Horizontal", false, 1.0f / 3.0f};
    events[1] = {3, InputEventKind::Axis, "Vertical", false, -1e-7f};
    events[2] = {0, InputEventKind::Click, odd};
    events[3] = {1, InputEventKind::Pointer, "", false, 0, 0, {PointerPhase::Up, 0.1f, 1e30f, 7}};
    events[4] = {2, InputEventKind::Key, "", true, 0, KeyCode::kLeftArrow};
    events[5] = {2, InputEventKind::Button, "Jump", true};
    events[6] = {9, InputEventKind::Focus, "", true};
    events[7] = {9, InputEventKind::Keyboard, "", true, 0, KeyCode::kX};
    // The event stores a key code, but the file names a controller control by a button number from
    // 0 to 19 or by a direction word, so the writer has to translate back. This event covers the
    // number and the next one the word.
    events[8] = {9, InputEventKind::Controller, "", false, 0, KeyCode::joystickButton(7)};
    events[9] = {9, InputEventKind::Controller, "", true, 0, KeyCode::kPadLeft};
    // This seed is above the largest signed 64-bit value, about 9.22e18, and has more digits than
    // a double can hold, so it survives only if it is written and read as an unsigned 64-bit
    // integer.
    InputScript script(events, 12345678901234567890ull);
    InputScriptLoad back = InputScript::parse(script.toJson(), "written.json");
    ASSERT_TRUE(back.ok()) << back.errors[0] << "\n" << script.toJson();
    // Compared with script.events() and not with the local vector, because a script keeps its
    // events sorted by frame.
    EXPECT_EQ(back.script.events(), script.events());
    EXPECT_EQ(back.script.seed(), script.seed());
    // The click was third in the vector but has frame 0, so after sorting it comes first.
    EXPECT_EQ(back.script.events()[0].name, odd);
}

TEST(InputScriptTest, LoadsFromAFileAndNamesAMissingOne) {
    std::string path = testing::TempDir() + "input_script_test.json";
    InputScript script({{4, InputEventKind::Button, "Jump", true}});
    std::string error;
    ASSERT_TRUE(script.save(path, &error)) << error;
    InputScriptLoad load = InputScript::load(path);
    ASSERT_TRUE(load.ok()) << load.errors[0];
    EXPECT_EQ(load.script.events(), script.events());
    // Removing the file cleans up and also sets up the next step: the same path must now be
    // reported as one that cannot be opened.
    std::remove(path.c_str());

    InputScriptLoad missing = InputScript::load(path);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_THAT(missing.errors[0], HasSubstr(path + ": cannot open"));
    // Saving fails because the directory does not exist; save reports that by returning false and
    // filling error with the path and the reason.
    EXPECT_FALSE(script.save(testing::TempDir() + "no-such-dir/x.json", &error));
    EXPECT_THAT(error, HasSubstr("no-such-dir/x.json: cannot write"));
}

// Runs the script the way the runtime does and returns the table of each frame.
std::vector<std::string> play(const InputScript& script, int frames) {
    Input input;
    ScriptInputSource source(script);
    std::vector<std::string> table;
    for (int f = 0; f < frames; ++f) {
        // The order matters: beginFrame drops the presses, clicks and other events of the previous
        // frame, poll then writes those of this one, and the snapshot has to be taken before the
        // next beginFrame wipes them.
        input.beginFrame();
        source.poll(input, f);
        table.push_back(test::snapshot(input));
    }
    return table;
}

// The events are listed out of frame order on purpose, and click B stands before click A, so
// sorting by anything but the frame would show. Frame 5 presses and releases one key, which must
// leave both transitions visible although the key ends up released.
TEST(ScriptInputSourceTest, DeliversEventsOnTheirFramesInFileOrder) {
    InputScriptLoad load = InputScript::parse(R"({"events": [
        {"frame": 3, "click": "B"},
        {"frame": 1, "button": "Jump", "down": true},
        {"frame": 3, "click": "A"},
        {"frame": 4, "button": "Jump", "down": false},
        {"frame": 2, "axis": "Horizontal", "value": -0.5},
        {"frame": 3, "pointer": "down", "x": 10, "y": 20},
        {"frame": 3, "pointer": "drag", "x": 15, "y": 20, "id": 2},
        {"frame": 5, "key": 330, "down": true},
        {"frame": 5, "key": 330, "down": false},
        {"frame": 6, "pause": true},
        {"frame": 6, "focus": false},
        {"frame": 6, "axis": "Horizontal", "value": 0},
        {"frame": 6, "pointer": "up", "x": 1, "y": 2}]})",
                                              "moves.json");
    ASSERT_TRUE(load.ok()) << load.errors[0];
    const std::string rest = "| pointer up at (0,0) focused=true paused=false";
    // The pointer state follows the last pointer event whatever its id: the drag by pointer 2
    // moves the position from (10,20) to (15,20).
    const std::string pressed = "| pointer down at (15,20) focused=true paused=false";
    // One line per frame, from 0 to 7. A snapshot groups entries by type, so pointer events stand
    // before clicks even where the file has them after. In frame 6 the axis returns to 0 and
    // therefore vanishes from the line; frame 7 has no events and shows that focus, pause and
    // pointer position persist.
    const std::vector<std::string> expected = {
        rest,
        "button Jump=held+down " + rest,
        "axis Horizontal=-0.5 button Jump=held " + rest,
        "axis Horizontal=-0.5 button Jump=held pointer down(10,20)#0 pointer drag(15,20)#2 click B click A " +
            pressed,
        "axis Horizontal=-0.5 button Jump=up+up " + pressed,
        "axis Horizontal=-0.5 key 330=up+down+up " + pressed,
        "pointer up(1,2)#0 pause=true focus=false | pointer up at (1,2) focused=false paused=true",
        "| pointer up at (1,2) focused=false paused=true",
    };
    EXPECT_EQ(play(load.script, static_cast<int>(expected.size())), expected);
}

// The poll for frame 4 follows the one for frame 0, so the events of frames 1, 2 and 3 are all
// delivered in that one call, in order, and none is lost.
TEST(ScriptInputSourceTest, CatchesUpOnFramesItWasNotPolledFor) {
    InputScript script({{1, InputEventKind::Button, "Jump", true},
                        {2, InputEventKind::Button, "Fire", true},
                        {3, InputEventKind::Button, "Fire", false},
                        {6, InputEventKind::Button, "Jump", false}});
    Input input;
    ScriptInputSource source(script);
    input.beginFrame();
    source.poll(input, 0);
    input.beginFrame();
    source.poll(input, 4);
    EXPECT_EQ(input.buttonState("Jump"), (ButtonState{true, true, false}));
    // Fire was pressed on frame 2 and released on frame 3; both fall into one frame of the table,
    // so it reads as released with both transitions set.
    EXPECT_EQ(input.buttonState("Fire"), (ButtonState{false, true, true}));
    // The release on frame 6 is still waiting; the source counts as finished only once its last
    // event has been delivered.
    EXPECT_FALSE(source.finished());
    input.beginFrame();
    source.poll(input, 6);
    EXPECT_TRUE(input.getButtonUp("Jump"));
    EXPECT_TRUE(source.finished());
}

}  // namespace
}  // namespace platform
