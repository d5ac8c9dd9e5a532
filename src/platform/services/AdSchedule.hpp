#pragma once
// AdSchedule: the answers the simulated services owe, each due at a moment of
// real time. They are carried out by run(), which the frame calls before the
// scene's steps; an answer is never given inside the call that asked for it.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class AdSchedule {
public:
    // Due `delay` seconds of real time after `now`, at the earliest on the next run.
    void after(double now, double delay, std::function<void()> answer);
    // Carries out every answer due by `now`, in due order (ties in order asked);
    // answers asked for meanwhile wait for the next run.
    void run(double now);
    std::size_t pending() const { return items_.size(); }

private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> answer;
    };
    std::vector<Item> items_;
    uint64_t next_ = 0;
};

}  // namespace platform
