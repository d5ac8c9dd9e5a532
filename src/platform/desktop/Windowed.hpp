#pragma once
// The desktop loop: one window, SDL input and audio, frames paced to the
// target frame rate.
#include <cstdint>
#include <string>

namespace platform {

class Runtime;

struct WindowedRun {
    int64_t frames = -1;     // stop after this many frames; -1: until the window closes or the game quits
    std::string screenshot;  // PNG of the last frame (needs frames > 0); empty: none
};

// Runs the frames in a window; the exit code (3: no display to open it on).
int runWindowed(Runtime& runtime, const WindowedRun& run);

}  // namespace platform
