#pragma once
// `platformer solve LEVEL [--from-checkpoint K] [--budget SECONDS] [--jobs N] [--out PLAN.json]`:
// searches the level for an input sequence that wins it, replays the plan in a
// fresh process to confirm the win panel shows, and prints the level's par (the
// frames and jumps of the shortest plan found: the first plan that wins, then
// shortened for at most --par-seconds). Exit 0 with a confirmed plan, 1 when none was found
// within the budget (which proves nothing: a search cannot show that a level is
// impossible), 2 for bad arguments.
#include "app/Options.hpp"

#include <string>

namespace CLI {
class App;
}

namespace app {

class SolveCommand {
public:
    SolveCommand(CLI::App& cli, Options& options);
    bool chosen() const;
    int run() const;

    // Exit code of a level that has no checkpoint K when --skip-missing asks for it.
    static constexpr int kNoSuchCheckpoint = 77;

private:
    CLI::App* solve_ = nullptr;
    Options& options_;
    int level_ = -1;
    int checkpoint_ = 0;  // 0: from the level's start
    double budget_ = 60;
    int jobs_ = 2;
    double parSeconds_ = 10;
    int rebuildAfter_ = 6;
    std::string out_;
    bool skipMissing_ = false;
};

}  // namespace app
