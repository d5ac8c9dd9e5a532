#pragma once
// Holds a window run to Time::targetFrameRate with vertical sync off: after a
// frame is shown it sleeps until the next frame is due. A frame that ran late
// moves the schedule instead of bursting to catch up.
#include <chrono>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultFrameRate = 60;

    // Seconds per frame for a target rate; -1 (or anything below 1) means the default 60.
    static double framePeriod(int targetFrameRate) {
        return 1.0 / (targetFrameRate >= 1 ? targetFrameRate : kDefaultFrameRate);
    }
    // The deadline after `deadline` when the frame finished at `now`.
    static Clock::time_point nextDeadline(Clock::time_point deadline, Clock::time_point now, double period);

    // Sleeps until the next frame is due.
    void wait(int targetFrameRate);

private:
    Clock::time_point deadline_{};
};

}  // namespace platform
