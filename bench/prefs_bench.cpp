// The preferences store on the paths the game takes every frame: writing a value that did not
// change, reading, and the end-of-frame flush of a real change to SQLite.
#include "AllocationWatch.hpp"
#include "CountingNew.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

// Every allocation of this program is counted, so the benchmark can show that a same-value set
// allocates nothing.

namespace {

using platform::PrefsStore;

// The int keys a played-through game holds, so lookups walk a realistic table.
constexpr std::array<std::string_view, 24> kIntKeys = {"Level",        "NewMapUnlocked",
                                                       "LastMenu",     "CurrentPlayer",
                                                       "Money",        "Income",
                                                       "CurrentScene", "Music_Mute",
                                                       "SFX_Mute",     "BackingGame",
                                                       "Revived",      "Ch0",
                                                       "Ch1",          "Ch2",
                                                       "Ch3",          "Ch4",
                                                       "Ch5",          "Ch6",
                                                       "Ch7",          "Ch8",
                                                       "Ch9",          "Ch10",
                                                       "Ch11",         "Ch12"};

void fillLikeAGame(PrefsStore& store) {
    for (const std::string_view key : kIntKeys) store.setInt(key, 1);
    store.setFloat("CheckpointX", 12.5f);
    store.setFloat("CheckpointY", -3.f);
    store.setString("Language", "PT_BR");
    store.flush();
}

constexpr int kRepetitions = 9;

// Round the keys, as a frame's components do; the figure is per set.
void setSameInt(benchmark::State& state) {
    PrefsStore store;
    fillLikeAGame(store);
    size_t next = 0;
    AllocationWatch watch(state);
    for (auto _ : state) {
        store.setInt(kIntKeys[next], 1);
        next = next + 1 == kIntKeys.size() ? 0 : next + 1;
        benchmark::ClobberMemory();
    }
    if (store.dirty()) state.SkipWithError("a same-value set marked the store dirty");
}
BENCHMARK(setSameInt)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void setSameString(benchmark::State& state) {
    PrefsStore store;
    fillLikeAGame(store);
    AllocationWatch watch(state);
    for (auto _ : state) {
        store.setString("Language", "PT_BR");
        benchmark::ClobberMemory();
    }
    if (store.dirty()) state.SkipWithError("a same-value set marked the store dirty");
}
BENCHMARK(setSameString)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void getInt(benchmark::State& state) {
    PrefsStore store;
    fillLikeAGame(store);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(kIntKeys[next]));
        next = next + 1 == kIntKeys.size() ? 0 : next + 1;
    }
}
BENCHMARK(getInt)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// A folder for the database, gone at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string file() const { return path_ + "/prefs.sqlite"; }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

// One frame in which `changed` keys got new values (a coin: just "Money"; a checkpoint: two).
void setChangedAndFlushToSqlite(benchmark::State& state) {
    ScratchFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    PrefsStore store(platform::openSqlitePrefs(folder.file()));
    fillLikeAGame(store);
    const auto changed = static_cast<int>(state.range(0));
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        store.setInt("Money", n);
        if (changed > 1) store.setFloat("CheckpointX", static_cast<float>(n));
        if (changed > 2) store.setFloat("CheckpointY", static_cast<float>(n));
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(setChangedAndFlushToSqlite)->Arg(1)->Arg(3)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
