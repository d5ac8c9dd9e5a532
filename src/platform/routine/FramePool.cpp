/*
 * Recycles coroutine frames through one free list per 64-byte size class, reusing the latest
 * released block first. release() must be given the size passed to allocate(), because both work
 * out the class from it. Frames of class kClasses or above bypass the lists in both directions.
 */
#include "platform/routine/FramePool.hpp"

#include <array>
#include <new>

namespace platform {
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t held = 0;
    ~Pool() {
        for (FreeBlock*& head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

// Rounds up: 100 bytes gives class 2, whose blocks are allocated as 128 bytes, so a recycled block
// fits every size in its class.
std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
}  // namespace

void* FramePool::allocate(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    Pool& p = pool();
    if (FreeBlock* b = p.heads[c]) {
        p.heads[c] = b->next;
        --p.held;
        return b;
    }
    return ::operator new(c * kGranule);
}

void FramePool::release(void* frame, std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    Pool& p = pool();
    // The link overwrites the start of the finished frame, so the lists need no memory of their
    // own.
    auto* b = static_cast<FreeBlock*>(frame);
    b->next = p.heads[c];
    p.heads[c] = b;
    ++p.held;
}

std::size_t FramePool::blocksHeld() { return pool().held; }

}  // namespace platform
