// The level solver against its targets: each level of the build list solved from its
// start with two jobs (level 3 under 15 s, levels 1 and 2 under 5 s each, the whole command:
// search, par pass and the replay that confirms the plan), with the search's own time, the
// node expansions and frames simulated per second, the states rebuilt by replay, and the
// first plan's length beside the par. Runs the real program, as a designer would;
// wall-clock figures, so run it on an otherwise idle machine (or pinned to two cores).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#ifndef PLATFORMER_BINARY
#error "PLATFORMER_BINARY names the program under test"
#endif

namespace {

struct Run {
    bool solved = false;
    double seconds = 0;
    std::string rates;    // the solver's own line of expansions and frames a second
    std::string rebuilt;  // its line of states rebuilt by replay
    std::string found;    // the first plan's length and the search's time
    std::string par;
};

std::string after(const std::string& line, const std::string& lead) {
    const auto at = line.find(lead);
    std::string rest = line.substr(at + lead.size());
    while (!rest.empty() && rest.back() == '\n') rest.pop_back();
    return rest;
}

Run solve(int level, const std::string& build, int jobs) {
    const std::string command = std::string(PLATFORMER_BINARY) + " solve " + std::to_string(level) + " --jobs " +
                                std::to_string(jobs) + " --budget 120 --build " + build + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    Run r;
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe.get())) {
        const std::string text(line);
        if (text.find("node expansions") != std::string::npos) r.rates = after(text, "solve: ");
        if (text.find("states rebuilt") != std::string::npos) r.rebuilt = after(text, "solve: ");
        if (text.find("the first plan found: ") != std::string::npos) r.found = after(text, "the first plan found: ");
        if (text.find("solved; par") != std::string::npos) {
            r.solved = true;
            r.par = "par " + after(text, "par ");
        }
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace

// solve_bench [BUILD_LIST] [--levels N] [--jobs J]: N limits the run to the first N levels (a
// short check); J jobs instead of two.
int main(int argc, char** argv) {
    std::string build = std::string(PLATFORMER_SOURCE_DIR) + "/assets/build.json";
    int onlyFirst = 0, jobs = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--levels" && i + 1 < argc)
            onlyFirst = std::atoi(argv[++i]);
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else
            build = arg;
    }
    std::ifstream in(build);
    const auto list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_object() || !list.contains("scenes")) {
        std::fprintf(stderr, "solve_bench: cannot read the build list %s\n", build.c_str());
        return 2;
    }
    int levels = static_cast<int>(list["scenes"].size()) - 1;
    if (onlyFirst > 0 && onlyFirst < levels) levels = onlyFirst;
    bool allSolved = true;
    for (int level = 1; level <= levels; ++level) {
        const Run r = solve(level, build, jobs);
        const double target = level == 3 ? 15.0 : level < 3 ? 5.0 : 0.0;
        std::printf("level %d: %s in %.2f s (wall: search, par pass and replay check)%s, %d job%s\n", level,
                    r.solved ? "solved" : "NOT solved", r.seconds,
                    target > 0 ? (r.seconds <= target ? ", within its target" : ", OVER its target") : "", jobs,
                    jobs == 1 ? "" : "s");
        std::printf("  first plan %s; %s\n  %s\n  %s\n", r.found.empty() ? "none" : r.found.c_str(),
                    r.par.empty() ? "no par" : r.par.c_str(), r.rates.c_str(), r.rebuilt.c_str());
        std::fflush(stdout);
        allSolved = allSolved && r.solved;
    }
    return allSolved ? 0 : 1;
}
