/*
 * A second thread polls the frame number that the game thread publishes and ends the process once
 * that number has stood still past the limit.
 */
#include "platform/runtime/FrameWatchdog.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {

FrameWatchdog::FrameWatchdog(double limitSeconds) : limit_(limitSeconds) {
    if (limit_ > 0) thread_ = std::thread([this] { watch(); });
}

FrameWatchdog::~FrameWatchdog() {
    if (!thread_.joinable()) return;
    {
        // Without the lock the notify could fall between the loop's test and its wait, and the
        // join would sit out a further quarter of the limit.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

void FrameWatchdog::watch() {
    const auto limit = std::chrono::duration<double>(limit_);
    std::unique_lock lock(mutex_);
    // Reads -1 until the first frame begins; negative numbers are not timed, so slow loading
    // beforehand does not count.
    int64_t seen = frame_.load(std::memory_order_relaxed);
    auto since = std::chrono::steady_clock::now();
    while (!stopping_) {
        // With a limit of 8 s it looks every 2 s, so a stuck frame is reported roughly 8 to 12 s
        // after it began.
        stop_.wait_for(lock, limit / 4);
        const int64_t now = frame_.load(std::memory_order_relaxed);
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (seen >= 0 && std::chrono::steady_clock::now() - since > limit) {
            std::fprintf(stderr, "watchdog: frame %lld did not end within %g s\n", static_cast<long long>(seen),
                         limit_);
            std::fflush(stderr);
            std::_Exit(3);
        }
    }
}

}  // namespace platform
