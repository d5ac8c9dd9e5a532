// The level solver against its targets: each level of the build list solved from its
// start with two jobs (level 3 under 15 s, levels 1 and 2 under 5 s each), with the node
// expansions and frames simulated per second that the solver reports. Runs the real
// program, as a designer would; wall-clock figures, so run it on an otherwise idle machine.
#include <nlohmann/json.hpp>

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
    std::string rates;  // the solver's own line of expansions and frames a second
    std::string par;
};

Run solve(int level, const std::string& build) {
    const std::string command = std::string(PLATFORMER_BINARY) + " solve " + std::to_string(level) +
                                " --jobs 2 --budget 120 --build " + build + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    Run r;
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe.get())) {
        const std::string text(line);
        if (text.find("node expansions") != std::string::npos) r.rates = text.substr(0, text.size() - 1);
        if (text.find("solved; par") != std::string::npos) {
            r.solved = true;
            r.par = text.substr(text.find("par "), text.size() - text.find("par ") - 1);
        }
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace

// solve_bench [BUILD_LIST] [--levels N]: N limits the run to the first N levels (a short check).
int main(int argc, char** argv) {
    std::string build = std::string(PLATFORMER_SOURCE_DIR) + "/assets/build.json";
    int onlyFirst = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--levels" && i + 1 < argc)
            onlyFirst = std::atoi(argv[++i]);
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
        const Run r = solve(level, build);
        const double target = level == 3 ? 15.0 : level < 3 ? 5.0 : 0.0;
        std::printf("level %d: %s in %.2f s (wall, with the replay check)%s; %s; %s\n", level,
                    r.solved ? "solved" : "NOT solved", r.seconds,
                    target > 0 ? (r.seconds <= target ? ", within its target" : ", OVER its target") : "",
                    r.par.empty() ? "no par" : r.par.c_str(), r.rates.c_str());
        allSolved = allSolved && r.solved;
    }
    return allSolved ? 0 : 1;
}
