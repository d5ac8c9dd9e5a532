#pragma once
// Anything that writes the input table: a device layer, a script, a replay.
#include <cstdint>

namespace platform {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;

    // Called by the runtime every frame, after Input::beginFrame and before any
    // component runs; frame counts from 0, the first frame of the run. Write
    // this frame's state and events into input; do not allocate in steady state.
    virtual void poll(Input& input, int64_t frame) = 0;
};

}  // namespace platform
