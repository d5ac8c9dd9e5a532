#pragma once
// Makes a winning plan shorter, for the level's par. The search stops at the first plan
// that wins, and its detours show in that plan's length; this pass walks the plan from its
// first move and, before each move, tries to drop it, to hold it half as long and (for a
// jump) to walk it without the jump. A change is kept only when a replay of the changed
// plan from that point still wins, sooner or with fewer jumps. Walks repeat until one keeps
// nothing or the time is spent. The plan it returns is the shortest these walks found, not
// necessarily the shortest there is.
#include "app/SolveMoves.hpp"

#include <cstdint>

namespace app::solve {

struct ShortenResult {
    Plan plan;             // wins; never longer than the plan given
    int64_t tried = 0;     // changed plans replayed
    int64_t kept = 0;      // changes kept
    int walks = 0;         // walks along the plan
    bool complete = false; // the last walk reached the plan's end and changed nothing
    double seconds = 0;
};

// Runs in forks of this process; the runtime is left as it was: at the state where the plan
// starts, on frame `firstFrame`, with `input` its source of the plan's events. `jobs`
// changed plans are replayed side by side.
ShortenResult shortenPlan(platform::Runtime& runtime, MoveInput& input, const Plan& plan, int64_t firstFrame,
                          double frameDt, double seconds, int jobs);

}  // namespace app::solve
