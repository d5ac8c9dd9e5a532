#pragma once
// The game's request to quit. The main loop reads it at the end of a frame and leaves.
#include <atomic>

namespace platform {

class AppQuit {
public:
    void requestQuit() { requested_.store(true, std::memory_order_relaxed); }
    bool quitRequested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace platform
