#pragma once
// WebInputSource: the page's devices writing the input table. It only takes the
// bridge's queued events and its controller reading and hands them to PageEvents,
// which translates them (through the DeviceMix, the desktop's rules) and is tested
// natively: keys in the game's numbering, the first standard pad, pointer events in
// canvas units through the interface's scale (the mouse is pointer 0, fingers 1 and
// up), focus -> Input::pushFocus, a hidden page -> pushPause.
#include "platform/input/InputSource.hpp"
#include "platform/input/PageEvents.hpp"

#include <cstdint>

namespace platform {

class Runtime;

class WebInputSource : public InputSource {
public:
    explicit WebInputSource(Runtime& runtime) : runtime_(runtime) {}

    void poll(Input& input, int64_t frame) override;

private:
    Runtime& runtime_;
    PageEvents page_;
};

}  // namespace platform
