/*
 * Checks that input recorded from live writes can be replayed without a visible difference. A
 * fixed session of writes fills one Input while an InputRecorder observes it, the recording passes
 * through its JSON text, and a ScriptInputSource feeds the result to a second Input. Both tables
 * are compared as snapshot text, frame by frame. A separate test counts the events to show that
 * repeated states add nothing to the recording.
 */
#include "platform/input/InputRecorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSnapshot.hpp"
#include "platform/input/ScriptInputSource.hpp"

namespace platform {
namespace {

using Writes = std::function<void(Input&)>;

// What devices might write over a few frames, including the awkward cases: a
// state reported again, taps and re-presses inside one frame, a button only ever
// written released, axis values that are not short decimals, interleaved focus
// and pause, and quiet frames.
std::vector<Writes> deviceSession() {
    return {
        [](Input& in) {
            in.setButton("Jump", true);
            in.setButton("Fire", false);
            in.setAxis("Horizontal", 1.0f / 3.0f);
        },
        [](Input& in) {
            in.setButton("Jump", true);
            // Pressed and released inside one frame: the key ends up released, so comparing only
            // final states between frames would lose the tap.
            in.setKey(KeyCode::kSpace, true);
            in.setKey(KeyCode::kSpace, false);
            in.pushPointer({PointerPhase::Down, 100.25f, 40.5f, 0});
        },
        [](Input& in) {
            // Jump is held before and after this frame, yet it has both a release and a press in
            // between that the replay must show.
            in.setButton("Jump", false);
            in.setButton("Jump", true);
            in.setAxis("Horizontal", -0.1f);
            // Parsing refuses an axis value outside -1 to 1, so the recording must hold an
            // in-range value here or the load further down fails.
            in.setAxis("Vertical", 2.0f);
            in.pushPointer({PointerPhase::Drag, 101.0f, 41.0f, 0});
            in.pushPointer({PointerPhase::Down, 7.0f, 8.0f, 1});
        },
        [](Input&) {},
        [](Input& in) {
            in.setButton("Jump", true);
            in.setButton("Jump", false);
            in.setButton("Jump", true);
            in.setKey(KeyCode::kJoystickButton0, true);
            // The quotes and the two-byte UTF-8 character have to survive being written as a JSON
            // string and read back.
            in.pushClick("Canvas/\"Odd\" name/Bot\xc3\xa3o");
            in.pushFocus(false);
            in.pushPause(true);
            in.pushFocus(true);
        },
        [](Input& in) {
            in.setAxis("Horizontal", 0.0f);
            in.setKey(KeyCode::kJoystickButton0, false);
            in.setKey(KeyCode::kJoystickButton0, true);
            in.setKey(KeyCode::kJoystickButton0, false);
            in.pushPointer({PointerPhase::Up, 101.0f, 41.0f, 0});
            in.pushPause(false);
        },
        [](Input&) {},
        [](Input& in) {
            in.setButton("Jump", false);
            in.setButton("Fire", true);
            in.setButton("Fire", false);
            in.setAxis("Vertical", 1e-7f);
        },
        [](Input&) {},
    };
}

TEST(InputRecorderTest, ReplayingARecordingGivesTheSameTableEveryFrame) {
    const std::vector<Writes> session = deviceSession();
    Input live;
    InputRecorder recorder;
    recorder.setSeed(2024);
    std::vector<std::string> liveTable;
    for (std::size_t f = 0; f < session.size(); ++f) {
        // The frame has to be opened before the writes and observed after them, since the down and
        // up marks last for one frame only.
        live.beginFrame();
        session[f](live);
        recorder.observe(live, static_cast<int64_t>(f));
        liveTable.push_back(test::snapshot(live));
    }

    // Through the file text, as --record then --input would.
    InputScriptLoad load = InputScript::parse(recorder.toJson(), "recorded.json");
    ASSERT_TRUE(load.ok()) << load.errors[0] << "\n" << recorder.toJson();
    EXPECT_EQ(load.script.seed(), 2024u);

    Input replay;
    ScriptInputSource source(load.script);
    for (std::size_t f = 0; f < session.size(); ++f) {
        replay.beginFrame();
        source.poll(replay, static_cast<int64_t>(f));
        // The snapshot holds the edges and event lists as well as held states, so a lost tap or a
        // changed order within a list shows up here.
        EXPECT_EQ(test::snapshot(replay), liveTable[f]) << "frame " << f;
    }
    EXPECT_TRUE(source.finished());
}

TEST(InputRecorderTest, RecordsOnlyChanges) {
    Input input;
    InputRecorder recorder;
    for (int f = 0; f < 50; ++f) {
        input.beginFrame();
        // Released in frames 0 to 9 matches the untouched table, so the first button event is the
        // press at frame 10.
        input.setButton("Jump", f >= 10 && f < 20);  // a device layer reports state on every poll
        input.setAxis("Horizontal", f < 30 ? 0.5f : 0.0f);
        recorder.observe(input, f);
    }
    const std::vector<InputEvent>& events = recorder.events();
    // 50 frames with two writes each shrink to four events: the axis changes at 0 and 30, the
    // button at 10 and 20.
    ASSERT_EQ(events.size(), 4u) << recorder.toJson();
    EXPECT_EQ(events[0], (InputEvent{0, InputEventKind::Axis, "Horizontal", false, 0.5f}));
    EXPECT_EQ(events[1], (InputEvent{10, InputEventKind::Button, "Jump", true}));
    EXPECT_EQ(events[2], (InputEvent{20, InputEventKind::Button, "Jump", false}));
    EXPECT_EQ(events[3], (InputEvent{30, InputEventKind::Axis, "Horizontal", false, 0.0f}));
}

}  // namespace
}  // namespace platform
