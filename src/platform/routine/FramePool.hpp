#pragma once
// Recycles coroutine frames by size class, so that starting and ending routines
// does not reach the heap once the game has warmed up.
#include <cstddef>

namespace platform {

class FramePool {
public:
    static void* allocate(std::size_t size);
    static void release(void* frame, std::size_t size);
    static std::size_t blocksHeld();  // frames kept for reuse (for tests)
};

}  // namespace platform
