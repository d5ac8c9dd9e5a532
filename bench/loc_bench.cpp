// The localization service on the game's paths: a look-up with one argument (a
// label refreshed on a language change or a caption written at a win), and
// reading every shipped table at start-up.
#include "AllocationWatch.hpp"
#include "CountingNew.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/log/Log.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

// Every allocation of this program is counted, so the benchmark shows that a look-up
// allocates the result string and nothing else.

namespace {

using platform::LocalizationService;

std::string assetsRoot() {
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "assets/Localization")) return (dir / "assets").string();
        if (dir == dir.parent_path()) break;
    }
    return "assets";
}

// key, argument: a short result (fits the string's own buffer) and a long one.
void BM_LookupOneArgument(benchmark::State& state, const char* key, const char* arg) {
    platform::Log::setStderr(false);
    LocalizationService loc(assetsRoot());
    loc.readTables("Localization");
    loc.setLanguage("Russian");
    AllocationWatch watch(state);
    for (auto _ : state) benchmark::DoNotOptimize(loc.text(key, std::string_view(arg)));
}
BENCHMARK_CAPTURE(BM_LookupOneArgument, HudLevel, "hud.level", "3");
BENCHMARK_CAPTURE(BM_LookupOneArgument, WinCaption, "win.caption", "3");

void BM_ReadAllTables(benchmark::State& state) {
    platform::Log::setStderr(false);
    const std::string root = assetsRoot();
    for (auto _ : state) {
        LocalizationService loc(root);
        benchmark::DoNotOptimize(loc.readTables("Localization"));
    }
}
BENCHMARK(BM_ReadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
