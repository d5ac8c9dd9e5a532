/*
 * Walks the script's events with a cursor that only moves forward, so each applies once.
 */
#include "platform/input/ScriptInputSource.hpp"

namespace platform {

void ScriptInputSource::poll(Input& input, int64_t frame) {
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].frame <= frame) events[next_++].apply(input, &mix_);
}

}  // namespace platform
