// The stress level against the raw physics limit, in one run: the cost of a
// whole headless frame, the same bodies stepped directly in Box2D, peak memory,
// heap allocations per frame, load time beside JSON parse time, and simulated
// frames per second. The last line is frame_vs_box2d_ratio=X.XX.
#include "BenchRegistry.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/Box2DClock.hpp"
#include "platform/physics/Box2DMemory.hpp"
#include "platform/runtime/Runtime.hpp"
#include "stress/HeapCount.hpp"
#include "stress/RawStress.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using namespace platform;

constexpr int kWarmup = 300;
const int kFrames = std::getenv("STRESS_FRAMES") ? std::atoi(std::getenv("STRESS_FRAMES")) : 6000;
constexpr double kDt = 1.0 / 60.0;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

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

std::string findFile(const std::string& relative) {
    namespace fs = std::filesystem;
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / relative)) return (dir / relative).string();
        if (dir == dir.root_path()) break;
    }
    return relative;
}

struct GameRun {
    std::vector<double> frameMicros;
    std::vector<int> stepsPerFrame;
    double allocationsPerFrame = 0;
    long long box2dBlocks = 0;
    double loadMs = 0, parseMs = 0;
    float playerX = 0;
    bool ok = false;
};

GameRun runGame(bool box2dProfiling) {
    GameRun out;
    box2dclock::setProfiling(box2dProfiling);
    const std::string assetsRoot = findFile("assets/build.json");
    const std::string scenePath = findFile("bench/scenes/stress.json");
    auto assets = std::make_unique<AssetDatabase>(benchRegistry(), std::filesystem::path(assetsRoot).parent_path().string());
    std::vector<std::string> errors;
    assets->loadLayers(errors);
    std::string text;
    readTextFile(findFile("bench/scenes/StressPlayer.json"), text);
    assets->addTemplateText("StressPlayer", text);
    Runtime rt(std::move(assets), std::make_unique<PrefsStore>());

    std::string sceneText;
    if (!readTextFile(scenePath, sceneText)) {
        fmt::print(stderr, "cannot read {}\n", scenePath);
        return out;
    }
    auto t0 = Clock::now();
    auto parsed = nlohmann::json::parse(sceneText);
    out.parseMs = micros(Clock::now() - t0) / 1000.0;
    (void)parsed;

    t0 = Clock::now();
    auto asset = rt.assets().loadSceneText(sceneText, scenePath, errors);
    if (asset) rt.loadSceneAsset(asset, 1);
    out.loadMs = micros(Clock::now() - t0) / 1000.0;
    if (!asset) {
        for (auto& e : errors) fmt::print(stderr, "{}\n", e);
        return out;
    }
    RunRight input;
    rt.addInputSource(&input);
    for (int i = 0; i < kWarmup; ++i) rt.frame(kDt);

    out.frameMicros.reserve(kFrames);
    out.stepsPerFrame.reserve(kFrames);
    const long long news = stress::heapAllocations();
    const long long blocks = box2dmemory::systemAllocations();
    for (int i = 0; i < kFrames; ++i) {
        const int64_t steps = rt.time().physicsStepCount();
        const auto start = Clock::now();
        rt.frame(kDt);
        const auto end = Clock::now();
        out.frameMicros.push_back(micros(end - start));
        out.stepsPerFrame.push_back(static_cast<int>(rt.time().physicsStepCount() - steps));
    }
    out.allocationsPerFrame = static_cast<double>(stress::heapAllocations() - news) / kFrames;
    out.box2dBlocks = box2dmemory::systemAllocations() - blocks;
    if (SceneObject* p = rt.scene().findWithTag("Player")) out.playerX = p->transform().position().x;
    out.ok = true;
    return out;
}

// The raw program runs, for each measured frame, as many steps as that frame ran.
std::vector<double> runRaw(const std::vector<int>& stepsPerFrame, bool box2dProfiling, float& playerX) {
    box2dclock::setProfiling(box2dProfiling);
    stress::RawStress raw;
    const int warmSteps = kWarmup * 5 / 6;
    for (int i = 0; i < warmSteps; ++i) raw.step();
    std::vector<double> groups;
    groups.reserve(stepsPerFrame.size());
    for (int n : stepsPerFrame) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) raw.step();
        groups.push_back(micros(Clock::now() - start));
    }
    playerX = raw.playerX();
    return groups;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
}  // namespace

int main() {
    Log::setStderr(false);
    struct Figures {
        double frameMedian, frameP99, rawMedian, ratio, fps, allocs;
        long long blocks;
    };
    Figures fig[2]{};
    GameRun last;
    for (int mode = 0; mode < 2; ++mode) {
        const bool profiling = mode == 0;  // first as the library ships, then without its self-timing
        GameRun game = runGame(profiling);
        if (!game.ok) return 1;
        float rawX = 0;
        const auto raw = runRaw(game.stepsPerFrame, profiling, rawX);
        // Compare frames that ran physics with the raw groups of the same frames.
        std::vector<double> gameStepped, rawStepped;
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (game.stepsPerFrame[i] > 0) {
                gameStepped.push_back(game.frameMicros[i]);
                rawStepped.push_back(raw[i]);
            }
        const double frameMedian = percentile(game.frameMicros, 0.5);
        const double rawMedian = percentile(rawStepped, 0.5);
        fig[mode] = {frameMedian, percentile(game.frameMicros, 0.99), rawMedian,
                     percentile(gameStepped, 0.5) / rawMedian, 1e6 / frameMedian, game.allocationsPerFrame,
                     game.box2dBlocks};
        last = game;
        fmt::print("{}: player x after the run: game {:.1f}, raw {:.1f}\n",
                   profiling ? "box2d self-timing on" : "box2d self-timing off", game.playerX, rawX);
    }
    fmt::print("\n{:<44}{:>16}{:>16}\n", "stress level, 6000 frames at 60 fps", "self-timing on", "self-timing off");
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
    fmt::print("{:<44}{:>13.1f} MB\n", "peak resident memory", double(peakRssKb()) / 1024.0);
    fmt::print("frame_vs_box2d_ratio={:.2f}\n", fig[1].ratio);
    return 0;
}
