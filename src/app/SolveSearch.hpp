#pragma once
// Best-first search for a winning input sequence on a headless runtime.
//
// A state of the level is a live process: fork() copies the whole runtime
// (scene, physics world, routines, input table) exactly, which no hand-written
// snapshot could promise. Every node of the search is a process parked after
// its last move; expanding it forks one child per move, each child plays its
// move, reports to the searching process over a local socket and parks in
// turn. Nodes are taken closest to the goal first; a state whose key was
// reached before (no later) is dropped, and so are the worst nodes once too
// many are parked. A node many forks down is rebuilt by replay from the root
// before it is expanded (forks grow dearer with every generation) and used only
// if its fingerprint matches. Desktop only: the browser edition has no fork().
#include "app/SolveMoves.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app::solve {

struct SearchLimits {
    double budgetSeconds = 60;
    int jobs = 2;          // expansions in flight at once
    int maxParked = 600;   // parked node processes at most
    double frameDt = 1.0 / 60.0;
    // A node this many generations of fork() below the searching process is rebuilt by
    // replay before it is expanded; 0 never rebuilds.
    int rebuildAfterForks = 6;
};

struct SearchProgress {
    int64_t expansions = 0;
    int64_t nodes = 0;     // states reported
    int64_t frontier = 0;  // parked, waiting for expansion
    float bestProgress = 0;
    float bestX = 0, bestY = 0;
    double elapsed = 0;
};

struct SearchResult {
    bool solved = false;
    Plan plan;               // the winning moves, the last one cut where the run was won
    int64_t firstFrame = 0;  // the frame the plan's first move starts on
    SearchProgress last;
    int64_t framesSimulated = 0;  // by the moves of the nodes
    int64_t framesReplayed = 0;   // by rebuilds
    int64_t rebuilt = 0;          // nodes rebuilt by replay and found the same
    int64_t mismatched = 0;       // rebuilds whose state differed (not used; would be a fault)
    std::string failure;  // why the search could not run at all
};

// Searches from the runtime's current state (the caller has loaded the level and
// run it to the moment the player can move). `onProgress` is called about once a
// second. The runtime is left as it was; only forked copies play. `input` is the
// runtime's source of the moves' events.
SearchResult searchPlan(platform::Runtime& runtime, MoveInput& input,
                        const SearchLimits& limits, const std::function<void(const SearchProgress&)>& onProgress);

}  // namespace app::solve
