#pragma once
// The browser loop: the page's canvas, input, sound and frames at the browser's pace
// (one frame per animation frame, the real time between them, capped so that a tab
// coming back from the background does not leap). Publishes on `window.platformer`
// the frame count (`frame`) and `state()`, the document a --dump run writes.
// Stepped runs publish `advance(n)` too (see WebRun).
#include <string>

namespace platform {

class Runtime;

struct WebRun {
    std::string spritesFolder = "assets/sprites";
    // Tests and benchmarks: no frame runs by itself; `window.platformer.advance(n)` runs n
    // frames of 1/60 s at once (the page's queued input read by each), each drawn.
    bool stepped = false;
};

// Hands the runtime to the browser's frame loop; returns at once (the page keeps it running).
void runWebLoop(Runtime& runtime, const WebRun& run);

}  // namespace platform
