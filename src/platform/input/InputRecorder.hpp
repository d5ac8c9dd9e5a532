#pragma once
// Writes what happened to the input table as an input script (--record FILE),
// so that playing the file gives the same table on every frame: held state,
// went-down and went-up (taps within a frame included), axis values, pointer
// events, clicks, focus and pause.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputScript.hpp"

namespace platform {

class InputRecorder {
public:
    // Call once per frame after every source has polled, always with the same
    // table. Frames count from 0 like the script's. Allocates only when
    // something is recorded.
    void observe(const Input& input, int64_t frame);

    // Stored with the recording so that a replay can use the same random source.
    void setSeed(uint64_t seed) { seed_ = seed; }

    // In the order observed.
    const std::vector<InputEvent>& events() const { return events_; }
    InputScript script() const { return InputScript(events_, seed_); }
    std::string toJson() const { return script().toJson(); }
    bool save(const std::string& path, std::string* error = nullptr) const { return script().save(path, error); }

private:
    // Appends the writes that take a button from its held state last frame to
    // the given state, transitions included.
    void recordButtonLike(bool& held, const ButtonState& now, InputEvent base);

    std::vector<InputEvent> events_;
    std::optional<uint64_t> seed_;
    std::vector<bool> buttonHeld_;
    std::vector<float> axisValue_;
    std::array<bool, KeyCode::kLimit> keyHeld_{};
};

}  // namespace platform
