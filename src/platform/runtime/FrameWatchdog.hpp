#pragma once
// FrameWatchdog: a headless run's guard against a frame that never ends (a loop in
// the game). A watching thread notes when each frame began; one still running after
// the limit is reported on stderr and the process ends at once with code 3, since the
// stuck frame cannot be asked to stop. A limit of 0 watches nothing.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {

class FrameWatchdog {
public:
    explicit FrameWatchdog(double limitSeconds);
    ~FrameWatchdog();
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    void frameBegins(int64_t frame) { frame_.store(frame, std::memory_order_relaxed); }

private:
    void watch();

    double limit_;
    std::atomic<int64_t> frame_{-1};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
