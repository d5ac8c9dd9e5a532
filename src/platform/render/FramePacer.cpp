#include "platform/render/FramePacer.hpp"

#include <thread>

namespace platform {

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point deadline, Clock::time_point now,
                                                       double period) {
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
    Clock::time_point next = deadline + step;
    // More than a frame behind (a slow frame, a debugger stop): start afresh from now.
    if (next + step < now || deadline == Clock::time_point{}) next = now + step;
    return next;
}

void FramePacer::wait(int targetFrameRate) {
    const Clock::time_point now = Clock::now();
    deadline_ = nextDeadline(deadline_, now, framePeriod(targetFrameRate));
    std::this_thread::sleep_until(deadline_);
}

}  // namespace platform
