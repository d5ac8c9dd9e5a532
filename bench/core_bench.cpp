// The runtime core's own costs: one frame over many components, and loading a
// large scene beside parsing its JSON alone.
#include "BenchRegistry.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace platform;

namespace {
// A component whose frame and physics steps do nothing: what is left is the loop.
class EmptySteps : public Component {
public:
    int32_t value = 0;
    void update() override {}
    void fixedUpdate() override {}
    void lateUpdate() override {}
};
}  // namespace

PLATFORM_REGISTER(BenchEmptySteps) { r.component<EmptySteps>("BenchEmptySteps").field("value", &EmptySteps::value); }

namespace {
std::string bigScene(int objects, bool withComponents) {
    nlohmann::json scene{{"name", "big"}, {"objects", nlohmann::json::array()}};
    for (int i = 0; i < objects; ++i) {
        nlohmann::json o{{"name", "Object " + std::to_string(i)},
                         {"tag", i % 10 == 0 ? "Coin" : "Untagged"},
                         {"position", {i * 0.5, (i % 7) * 1.0, 0.0}}};
        if (withComponents) o["components"] = {{{"type", "BenchEmptySteps"}, {"fields", {{"value", i}}}}};
        scene["objects"].push_back(std::move(o));
    }
    return scene.dump();
}

std::unique_ptr<Runtime> makeRuntime() {
    Log::setStderr(false);
    return std::make_unique<Runtime>(std::make_unique<AssetDatabase>(benchRegistry([](Registry& r) { PLATFORM_CALL_REGISTER(BenchEmptySteps, r); }), "assets"), std::make_unique<PrefsStore>());
}

// One frame over 10,000 components with empty steps; reported per component call
// (each frame makes update + lateUpdate + about 0.83 fixedUpdate calls per component).
void BM_FrameLoop10kComponents(benchmark::State& state) {
    auto rt = makeRuntime();
    std::vector<std::string> errors;
    auto asset = rt->assets().loadSceneText(bigScene(10000, true), "big", errors);
    rt->loadSceneAsset(asset, 0);
    for (int i = 0; i < 120; ++i) rt->frame(1.0 / 60);
    const int64_t stepsBefore = rt->time().physicsStepCount();
    int64_t frames = 0;
    for (auto _ : state) {
        rt->frame(1.0 / 60);
        ++frames;
    }
    const double fixedPerFrame = double(rt->time().physicsStepCount() - stepsBefore) / double(frames);
    const double callsPerFrame = 10000.0 * (2.0 + fixedPerFrame);
    // Seconds per component call (shown with an SI prefix: "2.9n" is 2.9 ns).
    state.counters["per_component_call"] = benchmark::Counter(
        callsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

void BM_ParseJson10kObjects(benchmark::State& state) {
    const std::string text = bigScene(10000, true);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseJson10kObjects)->Unit(benchmark::kMillisecond);

// Parse, build, validate and create every object with its creation steps.
void BM_LoadScene10kObjects(benchmark::State& state) {
    const std::string text = bigScene(10000, true);
    auto rt = makeRuntime();
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto asset = rt->assets().loadSceneText(text, "big", errors);
        rt->loadSceneAsset(asset, 0);
        benchmark::DoNotOptimize(rt->scene().objects().size());
    }
}
BENCHMARK(BM_LoadScene10kObjects)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
