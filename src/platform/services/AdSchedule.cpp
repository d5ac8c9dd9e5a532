/*
 * Keeps the owed answers in a list and, on each run, moves the due ones out before calling them,
 * so an answer may call after() without disturbing the walk.
 */
#include "platform/services/AdSchedule.hpp"

#include <algorithm>

namespace platform {

void AdSchedule::after(double now, double delay, std::function<void()> answer) {
    items_.push_back(Item{now + (delay > 0 ? delay : 0), next_++, std::move(answer)});
}

void AdSchedule::run(double now) {
    const uint64_t askedBefore = next_;
    std::vector<Item> due;
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->due <= now && it->order < askedBefore) {
            due.push_back(std::move(*it));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    // Answers due at 2.0, 1.5 and 2.0, asked in that order, run as second, first, third.
    std::stable_sort(due.begin(), due.end(),
                     [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Item& item : due) item.answer();
}

}  // namespace platform
