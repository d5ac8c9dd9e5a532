// Importing a level drawn in the editor: a 200 x 40 map with three tile layers and 200
// objects, read, mapped and checked as the game loads it (target: under 20 ms), beside the
// load of a shipped JSON level for the cost per object.
#include "BenchFiles.hpp"
#include "BenchRegistry.hpp"
#include "BenchWindow.hpp"
#include "TileMapBench.hpp"

#include "app/MapImport.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {
std::unique_ptr<AssetDatabase> freshAssets() {
    auto assets = std::make_unique<AssetDatabase>(benchRegistry(), bench::findUp("assets"));
    std::vector<std::string> errors;
    assets->loadLayers(errors);
    app::installGameMapImport(*assets);
    return assets;
}

int countObjects(const std::vector<ObjectDef>& defs) {
    int n = 0;
    for (const auto& d : defs) n += 1 + countObjects(d.children);
    return n;
}

void loadEach(benchmark::State& state, const std::string& file) {
    Log::setStderr(false);
    // Templates are read once per database: a fresh one each time measures a first load.
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto assets = freshAssets();
        std::vector<std::string> errors;
        state.ResumeTiming();
        auto scene = assets->loadScene(file, errors);
        if (!scene) {
            state.SkipWithError(errors.empty() ? "refused" : errors.front().c_str());
            return;
        }
        objects = countObjects(scene->roots);
    }
    state.counters["objects"] = objects;
    state.counters["per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ImportMap200x40(benchmark::State& state) {
    const fs::path file = fs::temp_directory_path() / fmt::format("platformer-bench-{}.tmx", ::getpid());
    const std::string cells = writeBenchMap(file, 200, 40, 0.3, 200, fs::absolute(bench::findUp("assets") + "/maps/tilesets/ground.tsx").string());
    state.SetLabel(cells + " cells in 3 layers, 200 objects");
    loadEach(state, file.string());
    fs::remove(file);
}
BENCHMARK(BM_ImportMap200x40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadShippedLevel3(benchmark::State& state) {
    loadEach(state, bench::findUp("assets") + "/scenes/3.json");
}
BENCHMARK(BM_LoadShippedLevel3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
