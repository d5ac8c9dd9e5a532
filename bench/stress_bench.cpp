// The stress level against the raw physics limit: the cost of a whole headless
// frame beside the same bodies stepped directly in Box2D, peak memory, heap
// allocations per frame, load time beside JSON parse time, and simulated frames
// per second; then the level at 1x, 2x, 4x and 8x its enemies, coins and blocks,
// with the time ratio (median of several runs one after another) and the
// instruction ratio counted by callgrind (which the machine's load does not
// disturb), and each size's frame against the 1x frame.
//
//   stress_bench                 everything (the instruction counts need valgrind)
//   stress_bench --scale N       one size only
//   stress_bench --runs N        timed runs per size (default 5)
//   stress_bench --no-ir         without the instruction counts
//   stress_bench --ir-only       only the instruction counts (make bench-ir)
// STRESS_FRAMES sets the measured frames of the 1x table (default 6000),
// STRESS_IR_FRAMES those counted under callgrind (default 600).
// The last line is frame_vs_box2d_ratio=X.XX.
#include "BenchFiles.hpp"
#include "BenchRegistry.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/Box2DClock.hpp"
#include "platform/physics/Box2DMemory.hpp"
#include "platform/runtime/Runtime.hpp"
#include "stress/HeapCount.hpp"
#include "stress/InstructionCount.hpp"
#include "stress/RawStress.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using namespace platform;
namespace fs = std::filesystem;

// Frames run before measuring starts: 300 at 1/60 s is 5 simulated seconds.
constexpr int kWarmup = 300;
constexpr double kDt = 1.0 / 60.0;

// An unset, non-numeric, zero or negative variable gives the fallback.
int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Takes a copy, so sorting leaves the caller's order alone; compare needs that, as it pairs
// entries by index. The nearest rank is picked without interpolation: with 5 values p = 0.5 gives
// index 2, and with 4 values it also gives index 2, the upper of the middle two.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The player runs right for the whole run.
class RunRight : public InputSource {
public:
    void poll(Input& input, int64_t) override { input.setAxis("Horizontal", 1.f); }
};

// Follows the running executable's link, so files beside the program are found whatever the
// current folder is; falls back to the current folder if the link cannot be read.
fs::path programDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// 1x is checked in; the build writes the larger sizes beside this program.
std::string scenePath(int scale) {
    if (scale == 1) return bench::findUp("bench/scenes/stress.json");
    return (programDir() / "scenes" / fmt::format("stress_{}x.json", scale)).string();
}

// frameMicros and stepsPerFrame share an index, one entry per measured frame. ok stays false until
// the measured frames have all run, so callers must check it before using the rest.
struct GameRun {
    std::vector<double> frameMicros;
    std::vector<int> stepsPerFrame;
    double allocationsPerFrame = 0;
    long long box2dBlocks = 0;
    double loadMs = 0, parseMs = 0;
    float playerX = 0;
    bool ok = false;
};

GameRun runGame(int scale, int frames, bool box2dProfiling, bool countInstructions = false) {
    GameRun out;
    box2dclock::setProfiling(box2dProfiling);
    const std::string assetsRoot = bench::findUp("assets/build.json");
    const std::string path = scenePath(scale);
    auto assets = std::make_unique<AssetDatabase>(benchRegistry(), fs::path(assetsRoot).parent_path().string());
    // The stress level's own templates (its player and canvas) sit under bench/scenes/templates.
    assets->addFallbackRoot(fs::path(bench::findUp("bench/scenes/templates")).parent_path().string());
    std::vector<std::string> errors;
    assets->loadLayers(errors);
    Runtime rt(std::move(assets), std::make_unique<PrefsStore>());

    std::string sceneText;
    if (!readTextFile(path, sceneText)) {
        fmt::print(stderr, "cannot read {} (the build writes the scaled levels)\n", path);
        return out;
    }
    auto t0 = Clock::now();
    auto parsed = nlohmann::json::parse(sceneText);
    out.parseMs = micros(Clock::now() - t0) / 1000.0;
    (void)parsed;

    t0 = Clock::now();
    auto asset = rt.assets().loadSceneText(sceneText, path, errors);
    if (asset) rt.loadSceneAsset(asset, 1);
    out.loadMs = micros(Clock::now() - t0) / 1000.0;
    if (!asset) {
        for (auto& e : errors) fmt::print(stderr, "{}\n", e);
        return out;
    }
    RunRight input;
    rt.addInputSource(&input);
    for (int i = 0; i < kWarmup; ++i) rt.frame(kDt);

    out.frameMicros.reserve(static_cast<std::size_t>(frames));
    out.stepsPerFrame.reserve(static_cast<std::size_t>(frames));
    const long long news = stress::heapAllocations();
    const long long blocks = box2dmemory::systemAllocations();
    if (countInstructions) stress::instructions::start();
    for (int i = 0; i < frames; ++i) {
        const int64_t steps = rt.time().physicsStepCount();
        const auto start = Clock::now();
        rt.frame(kDt);
        const auto end = Clock::now();
        out.frameMicros.push_back(micros(end - start));
        out.stepsPerFrame.push_back(static_cast<int>(rt.time().physicsStepCount() - steps));
    }
    if (countInstructions) stress::instructions::stop("game");
    out.allocationsPerFrame = static_cast<double>(stress::heapAllocations() - news) / frames;
    out.box2dBlocks = box2dmemory::systemAllocations() - blocks;
    if (SceneObject* p = rt.scene().findWithTag("Player")) out.playerX = p->transform().position().x;
    out.ok = true;
    return out;
}

// The raw program runs, for each measured frame, as many steps as that frame ran.
std::vector<double> runRaw(int scale, const std::vector<int>& stepsPerFrame, bool box2dProfiling, float& playerX,
                           bool countInstructions = false) {
    box2dclock::setProfiling(box2dProfiling);
    stress::RawStress raw(scale);
    // The same 5 seconds in physics steps: 300 * 5 / 6 = 250 steps of 0.02 s. The multiplication
    // must come first, since 5 / 6 alone is 0 in integers.
    const int warmSteps = kWarmup * 5 / 6;
    for (int i = 0; i < warmSteps; ++i) raw.step();
    std::vector<double> groups;
    groups.reserve(stepsPerFrame.size());
    if (countInstructions) stress::instructions::start();
    // A frame with n = 0 still adds an entry close to zero, which keeps the indexes in line with
    // the game's frames; compare leaves those entries out.
    for (int n : stepsPerFrame) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) raw.step();
        groups.push_back(micros(Clock::now() - start));
    }
    if (countInstructions) stress::instructions::stop("raw");
    playerX = raw.playerX();
    return groups;
}

// Linux reports ru_maxrss in kilobytes. It is the highest value since the process began, so it
// covers all runs up to this call.
long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Figures {
    double frameMedian = 0, frameMean = 0, frameP99 = 0, rawMedian = 0, ratio = 0, fps = 0, allocs = 0;
    long long blocks = 0;
};

Figures compare(const GameRun& game, const std::vector<double>& raw) {
    // Frames that ran physics against the raw groups of the same frames.
    std::vector<double> gameStepped, rawStepped;
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (game.stepsPerFrame[i] > 0) {
            gameStepped.push_back(game.frameMicros[i]);
            rawStepped.push_back(raw[i]);
        }
    Figures f;
    f.frameMedian = percentile(game.frameMicros, 0.5);
    f.frameMean = std::accumulate(game.frameMicros.begin(), game.frameMicros.end(), 0.0) /
                  static_cast<double>(std::max<std::size_t>(1, game.frameMicros.size()));
    f.frameP99 = percentile(game.frameMicros, 0.99);
    f.rawMedian = percentile(rawStepped, 0.5);
    f.ratio = percentile(gameStepped, 0.5) / f.rawMedian;
    f.fps = 1e6 / f.frameMedian;
    f.allocs = game.allocationsPerFrame;
    f.blocks = game.box2dBlocks;
    return f;
}

// The 1x level in detail, with Box2D's self-timing on (as it ships) and off.
double detailedTable() {
    const int frames = envInt("STRESS_FRAMES", 6000);
    Figures fig[2]{};
    GameRun last;
    for (int mode = 0; mode < 2; ++mode) {
        const bool profiling = mode == 0;
        GameRun game = runGame(1, frames, profiling);
        if (!game.ok) std::exit(1);
        float rawX = 0;
        // The raw run uses the same profiling setting, so the cost of self-timing is on both sides
        // of the ratio.
        fig[mode] = compare(game, runRaw(1, game.stepsPerFrame, profiling, rawX));
        fmt::print("{}: player x after the run: game {:.1f}, raw {:.1f}\n",
                   profiling ? "box2d self-timing on" : "box2d self-timing off", game.playerX, rawX);
        // The second pass overwrites the first, so the load and parse times printed below come
        // from the run with self-timing off.
        last = std::move(game);
    }
    fmt::print("\n{:<44}{:>16}{:>16}\n", fmt::format("stress level, {} frames at 60 fps", frames), "self-timing on",
               "self-timing off");
    auto row = [&](const char* name, double a, double b, const char* unit) {
        fmt::print("{:<44}{:>13.2f} {:<3}{:>12.2f} {:<3}\n", name, a, unit, b, unit);
    };
    row("frame median", fig[0].frameMedian, fig[1].frameMedian, "us");
    row("frame 99th percentile", fig[0].frameP99, fig[1].frameP99, "us");
    row("raw Box2D, same steps, median", fig[0].rawMedian, fig[1].rawMedian, "us");
    row("frame / raw Box2D (frames with a step)", fig[0].ratio, fig[1].ratio, "x");
    row("simulated frames per second", fig[0].fps, fig[1].fps, "");
    row("heap allocations per frame (new)", fig[0].allocs, fig[1].allocs, "");
    row("Box2D system blocks over the run", double(fig[0].blocks), double(fig[1].blocks), "");
    fmt::print("{:<44}{:>13.2f} ms\n", "scene load (parse, check, create)", last.loadMs);
    fmt::print("{:<44}{:>13.2f} ms\n", "JSON parse alone", last.parseMs);
    fmt::print("{:<44}{:>13.2f} x\n", "load / parse", last.loadMs / last.parseMs);
    fmt::print("{:<44}{:>13.1f} MB\n", "peak resident memory (1x)", double(peakRssKb()) / 1024.0);
    return fig[1].ratio;
}

// Inside the copy run by callgrind: counts the game's measured frames, then the raw steps of the same frames.
int irChild(int scale, int frames) {
    GameRun game = runGame(scale, frames, false, true);
    if (!game.ok) return 1;
    float rawX = 0;
    runRaw(scale, game.stepsPerFrame, false, rawX, true);
    return 0;
}

struct SizeRow {
    int scale = 1;
    double frameMedian = 0, frameMean = 0, rawMedian = 0, timeRatio = 0;
    long long gameIr = 0, rawIr = 0;
    std::string irWhy;
};

void sizesTable(const std::vector<int>& scales, int runs, bool timed, bool counted, const char* self) {
    const int frames = envInt("STRESS_FRAMES", 6000) / 2;
    const int irFrames = envInt("STRESS_IR_FRAMES", 600);
    std::vector<SizeRow> rows(scales.size());
    // The counts first, all sizes at once: callgrind is slow, and the load does not change a count.
    std::vector<std::thread> counters;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        rows[i].scale = scales[i];
        if (!counted) continue;
        counters.emplace_back([&, i] {
            auto counts = stress::instructions::run(
                self, {"--ir-child", std::to_string(scales[i]), std::to_string(irFrames)}, rows[i].irWhy);
            rows[i].gameIr = counts.count("game") ? counts["game"] : 0;
            rows[i].rawIr = counts.count("raw") ? counts["raw"] : 0;
        });
    }
    for (auto& t : counters) t.join();
    if (timed)
        for (SizeRow& r : rows) {
            std::vector<double> ratios, frameMedians, frameMeans, rawMedians;
            for (int run = 0; run < runs; ++run) {
                GameRun game = runGame(r.scale, frames, false);
                if (!game.ok) std::exit(1);
                float rawX = 0;
                const Figures f = compare(game, runRaw(r.scale, game.stepsPerFrame, false, rawX));
                ratios.push_back(f.ratio);
                frameMedians.push_back(f.frameMedian);
                frameMeans.push_back(f.frameMean);
                rawMedians.push_back(f.rawMedian);
            }
            r.timeRatio = percentile(ratios, 0.5);
            r.frameMedian = percentile(frameMedians, 0.5);
            r.frameMean = percentile(frameMeans, 0.5);
            r.rawMedian = percentile(rawMedians, 0.5);
        }
    fmt::print("\nstress level by size: {} timed runs of {} frames each (medians), {} frames counted by callgrind\n",
               runs, frames, irFrames);
    // Frame median and mean over every frame, those without a physics step too (the browser
    // benchmark compares both); the ratios use the frames with a step.
    fmt::print("| size | frame median us | frame mean us | raw Box2D us | time ratio | instruction ratio | frame / 1x frame | raw / 1x raw |\n");
    fmt::print("|------|-----------------|---------------|--------------|------------|-------------------|------------------|--------------|\n");
    const double base = rows.front().scale == 1 ? rows.front().frameMedian : 0;
    const double rawBase = rows.front().scale == 1 ? rows.front().rawMedian : 0;
    for (const SizeRow& r : rows) {
        const std::string ir = r.rawIr > 0 ? fmt::format("{:.3f}", double(r.gameIr) / double(r.rawIr))
                                           : (counted ? "n/a" : "-");
        const std::string lin = timed && base > 0 ? fmt::format("{:.2f}", r.frameMedian / base) : "-";
        const std::string rawLin = timed && rawBase > 0 ? fmt::format("{:.2f}", r.rawMedian / rawBase) : "-";
        fmt::print("| {:>3}x | {:>15.1f} | {:>13.1f} | {:>12.1f} | {:>10.3f} | {:>17} | {:>16} | {:>12} |\n", r.scale,
                   r.frameMedian, r.frameMean, r.rawMedian, r.timeRatio, ir, lin, rawLin);
    }
    for (const SizeRow& r : rows)
        if (r.rawIr > 0)
            fmt::print("size {}x: {} instructions in the game's frames, {} in the raw steps\n", r.scale, r.gameIr,
                       r.rawIr);
        else if (counted)
            fmt::print("size {}x: no instruction count ({})\n", r.scale, r.irWhy);
}
}  // namespace

int main(int argc, char** argv) {
    Log::setStderr(false);
    std::vector<int> scales{1, 2, 4, 8};
    int runs = 5;
    bool ir = true, timed = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The re-run copy takes this path with the scale and frame count from sizesTable, and
        // leaves before any table is printed or another child is started.
        if (a == "--ir-child" && i + 2 < argc) return irChild(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
        // Clamped to 1 to 64, so text that is not a number, which atoi reads as 0, becomes 1.
        if (a == "--scale" && i + 1 < argc) scales = {std::clamp(std::atoi(argv[++i]), 1, 64)};
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-ir") ir = false;
        else if (a == "--ir-only") timed = false;
        else {
            fmt::print(stderr, "stress_bench: unknown option '{}' (see the header of stress_bench.cpp)\n", a);
            return 2;
        }
    }
    // The counting child is started from this path, so the name must match the built program's
    // file name.
    const std::string self = (programDir() / "stress_bench").string();
    double ratio = 0;
    // The detailed table runs only for the full default set of sizes. With --scale or --ir-only
    // the ratio stays 0 and no ratio line is printed.
    if (timed && scales == std::vector<int>{1, 2, 4, 8}) ratio = detailedTable();
    sizesTable(scales, runs, timed, ir, self.c_str());
    if (timed && ratio > 0) fmt::print("frame_vs_box2d_ratio={:.2f}\n", ratio);
    return 0;
}
