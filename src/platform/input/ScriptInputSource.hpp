#pragma once
// Plays an input script (--input FILE, or a recording) into the input table.
#include <cstddef>
#include <cstdint>

#include "platform/input/DeviceMix.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/InputSource.hpp"

namespace platform {

class ScriptInputSource : public InputSource {
public:
    explicit ScriptInputSource(InputScript script) : script_(std::move(script)) {}

    // Applies the events of this frame in file order. Events of earlier frames
    // that were never polled are applied first, so held state stays right even
    // if the runtime skips a frame number.
    void poll(Input& input, int64_t frame) override;

    // Every event has been applied.
    bool finished() const { return next_ >= script_.events().size(); }
    const InputScript& script() const { return script_; }

private:
    InputScript script_;
    std::size_t next_ = 0;
    DeviceMix mix_;  // the script's own keyboard and controller
};

}  // namespace platform
