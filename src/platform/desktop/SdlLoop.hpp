#pragma once
// The desktop loop: one window, SDL input and audio, frames paced to the
// target frame rate.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class Runtime;

struct SdlRun {
    int64_t frames = -1;     // stop after this many frames; -1: until the window closes or the game quits
    std::string screenshot;  // PNG of the last frame (needs frames > 0); empty: none
    int width = 0, height = 0;       // window size in pixels; 0: the presenter's default (1280x720)
    std::optional<bool> fullscreen;  // the player's choice for this run; unset: the one remembered last time
};

// Runs the frames in a window; the exit code (3: no display to open it on).
int runSdlLoop(Runtime& runtime, const SdlRun& run);

}  // namespace platform
