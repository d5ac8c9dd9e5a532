/*
 * Compares the input table with what was last recorded and appends the writes that lead from one
 * to the other. Buttons, axes and keys are stored as changes against remembered values, whereas
 * pointer, click, storefront and application events are copied one by one. Events come out grouped
 * by kind; the table keeps these kinds apart, so only the order within each group matters, and
 * focus and pause share one list for that reason.
 */
#include "platform/input/InputRecorder.hpp"

namespace platform {

// From released, with both transitions seen and the button now held (down, up, down), the loop
// emits down and up and the last line adds the second down. From held, with both seen and still
// held, it emits up, then down.
void InputRecorder::recordButtonLike(bool& held, const ButtonState& now, InputEvent base) {
    // A frame can hold a release and a press (a tap, or a re-press), so replay
    // each transition the table saw, then settle on the state it ends in.
    bool needDown = now.wentDown, needUp = now.wentUp;
    // Updates held with every event, which is what makes the loop alternate between up and down.
    auto emit = [&](bool down) {
        base.down = down;
        events_.push_back(base);
        held = down;
    };
    for (;;) {
        if (held && needUp) {
            emit(false);
            needUp = false;
        } else if (!held && needDown) {
            emit(true);
            needDown = false;
        } else {
            break;
        }
    }
    if (held != now.held) emit(now.held);
}

void InputRecorder::observe(const Input& input, int64_t frame) {
    for (std::size_t i = 0; i < input.buttonCount(); ++i) {
        // Indices never change and new names go at the end, so one append per unseen index keeps
        // this list in step with the table.
        if (i == buttonHeld_.size()) buttonHeld_.push_back(false);
        ButtonState now = input.buttonState(i);
        // A vector<bool> element cannot bind to bool&, so a copy is passed and written back
        // afterwards.
        bool held = buttonHeld_[i];
        if (!now.wentDown && !now.wentUp && held == now.held) continue;
        InputEvent e;
        e.frame = frame;
        e.kind = InputEventKind::Button;
        e.name = input.buttonName(i);
        recordButtonLike(held, now, std::move(e));
        buttonHeld_[i] = held;
    }

    for (std::size_t i = 0; i < input.axisCount(); ++i) {
        if (i == axisValue_.size()) axisValue_.push_back(0.0f);
        float v = input.axis(i);
        // An axis first written as 0 leaves no event; its unknown name reads as 0 in a replay
        // anyway.
        if (v == axisValue_[i]) continue;
        InputEvent e;
        e.frame = frame;
        e.kind = InputEventKind::Axis;
        e.name = input.axisName(i);
        e.value = v;
        events_.push_back(std::move(e));
        axisValue_[i] = v;
    }

    for (int code = 0; code < KeyCode::kLimit; ++code) {
        ButtonState now = input.keyState(code);
        bool& held = keyHeld_[static_cast<std::size_t>(code)];
        if (!now.wentDown && !now.wentUp && held == now.held) continue;
        InputEvent e;
        e.frame = frame;
        e.kind = InputEventKind::Key;
        e.code = code;
        recordButtonLike(held, now, e);
    }

    for (const PointerEvent& p : input.pointerEvents()) {
        InputEvent e;
        e.frame = frame;
        e.kind = InputEventKind::Pointer;
        e.pointer = p;
        events_.push_back(e);
    }
    for (const std::string& path : input.clicks()) {
        InputEvent e;
        e.frame = frame;
        e.kind = InputEventKind::Click;
        e.name = path;
        events_.push_back(std::move(e));
    }
    for (const std::string& text : input.storefrontPayloads()) {
        InputEvent e;
        e.frame = frame;
        e.kind = InputEventKind::Storefront;
        e.name = text;
        events_.push_back(std::move(e));
    }
    for (const AppEvent& a : input.appEvents()) {
        InputEvent e;
        e.frame = frame;
        e.kind = a.kind == AppEventKind::Focus ? InputEventKind::Focus : InputEventKind::Pause;
        e.down = a.value;
        events_.push_back(e);
    }
}

}  // namespace platform
