#pragma once
// Box2D's heap blocks go through the runtime: its step scratch space overflows
// on large levels and asks for the same big block every step, so freed blocks
// are kept for reuse instead of going back to the system.
#include <cstddef>

namespace platform::box2dmemory {

// Blocks taken from the system so far (not counting reuse).
long long systemAllocations();
// Blocks kept for reuse right now.
std::size_t cachedBlocks();

}  // namespace platform::box2dmemory
