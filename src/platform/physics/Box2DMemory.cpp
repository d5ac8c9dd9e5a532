#include "platform/physics/Box2DMemory.hpp"

#include <box2d/b2_settings.h>

#include <array>
#include <cstdlib>

namespace platform::box2dmemory {
namespace {
// Each block starts with its size class, so a freed block can be kept by class.
struct alignas(std::max_align_t) Header {
    std::size_t sizeClass;
};

constexpr std::size_t kClasses = 40;    // capacities 64 << class
constexpr std::size_t kPerClass = 4;    // at most this many blocks wait per class

struct Cache {
    std::array<std::array<Header*, kPerClass>, kClasses> blocks{};
    std::array<std::size_t, kClasses> counts{};
    long long fromSystem = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::size_t classOf(std::size_t size) {
    std::size_t c = 0;
    while ((std::size_t{64} << c) < size && c + 1 < kClasses) ++c;
    return c;
}
}  // namespace

long long systemAllocations() { return cache().fromSystem; }

std::size_t cachedBlocks() {
    std::size_t n = 0;
    for (std::size_t c : cache().counts) n += c;
    return n;
}

}  // namespace platform::box2dmemory

using namespace platform::box2dmemory;

// These take the place of the library's own definitions (same signatures).
// Capacities are powers of two, so a block that grows a little from one step
// to the next still finds its old one.
void* b2Alloc_Default(int32 size) {
    Cache& c = cache();
    const std::size_t cls = classOf(size > 0 ? static_cast<std::size_t>(size) : 1);
    if (c.counts[cls] > 0) return c.blocks[cls][--c.counts[cls]] + 1;
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + (std::size_t{64} << cls)));
    if (!h) return nullptr;
    ++c.fromSystem;
    h->sizeClass = cls;
    return h + 1;
}

void b2Free_Default(void* mem) {
    if (!mem) return;
    Header* h = static_cast<Header*>(mem) - 1;
    Cache& c = cache();
    if (c.counts[h->sizeClass] < kPerClass) {
        c.blocks[h->sizeClass][c.counts[h->sizeClass]++] = h;
        return;
    }
    std::free(h);
}
