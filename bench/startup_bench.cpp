// Start-up: the real program from its launch to the end of its first frame,
// headless (`platformer --headless --memory-prefs --frames 1 --scene K`), for the
// menu and for each level of the build list. The scenes take turns run by run,
// so a change in the machine's load falls on all of them alike. Prints each
// scene's median and mean; the target is a median under 35 ms for every scene.
//
//   startup_bench [--runs N]     runs per scene (default 30)
//   startup_bench --program P    another build of the program (to compare two builds)
// The last line is startup_slowest_median_ms=X.X.
#include "BenchFiles.hpp"
#include "BenchRegistry.hpp"
#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// One start of the program; the time until it exits, or a negative value when it failed.
double startOnce(const std::string& program, int scene) {
    const std::string sceneArg = std::to_string(scene);
    std::vector<const char*> argv{program.c_str(), "--headless", "--memory-prefs", "--frames", "1",
                                  "--scene",       sceneArg.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        fmt::print(stderr, "startup_bench: cannot start {}: {}\n", program, std::strerror(failed));
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fmt::print(stderr, "startup_bench: {} --scene {} did not exit cleanly (status {})\n", program, scene, status);
        return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30;
    std::string program = PLATFORMER_BINARY;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
            program = argv[++i];
        } else {
            fmt::print(stderr, "startup_bench: unknown option '{}' (startup_bench [--runs N] [--program P])\n",
                       argv[i]);
            return 2;
        }
    }
    // The program finds its assets from the working folder, as a player starts it from the tree.
    const std::string assets = bench::findUp("assets/build.json");
    platform::AssetDatabase database(benchRegistry());
    std::vector<std::string> errors;
    if (!database.loadBuildList(assets, errors)) {
        for (const auto& e : errors) fmt::print(stderr, "{}\n", e);
        return 1;
    }
    const int scenes = database.sceneCount();
    std::vector<std::vector<double>> times(static_cast<std::size_t>(scenes));
    for (int run = 0; run < runs; ++run)
        for (int scene = 0; scene < scenes; ++scene) {
            const double ms = startOnce(program, scene);
            if (ms < 0) return 1;
            times[static_cast<std::size_t>(scene)].push_back(ms);
        }

    fmt::print("start-up to the first frame, headless: {} runs per scene, taken in turn\n", runs);
    fmt::print("| scene    | median ms | mean ms | min ms | max ms |\n");
    fmt::print("|----------|-----------|---------|--------|--------|\n");
    double slowest = 0;
    for (int scene = 0; scene < scenes; ++scene) {
        const auto& t = times[static_cast<std::size_t>(scene)];
        const double med = median(t);
        const double mean = std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
        slowest = std::max(slowest, med);
        const std::string name = scene == 0 ? "menu" : fmt::format("level {}", scene);
        fmt::print("| {:<8} | {:>9.1f} | {:>7.1f} | {:>6.1f} | {:>6.1f} |\n", name, med, mean,
                   *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()));
    }
    fmt::print("startup_slowest_median_ms={:.1f}\n", slowest);
    return 0;
}
