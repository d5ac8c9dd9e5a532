// The preferences store on the paths the game takes every frame: writing a value that did not
// change, reading, and the end-of-frame flush of a real change to SQLite.
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/prefs/SqlitePrefsBackend.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using platform::PrefsStore;

// The keys a played-through game holds, so lookups walk a realistic tree.
void fillLikeAGame(PrefsStore& store) {
    for (const char* key : {"Level", "NewMapUnlocked", "LastMenu", "CurrentPlayer", "Money", "Income", "CurrentScene",
                            "Music_Mute", "SFX_Mute", "BackingGame", "Revived"}) {
        store.setInt(key, 1);
    }
    for (int i = 0; i <= 12; ++i) store.setInt("Ch" + std::to_string(i), 1);
    store.setFloat("CheckpointX", 12.5f);
    store.setFloat("CheckpointY", -3.f);
    store.setString("Language", "PT_BR");
    store.flush();
}

constexpr int kRepetitions = 9;

void setSameInt(benchmark::State& state) {
    PrefsStore store;
    fillLikeAGame(store);
    for (auto _ : state) {
        store.setInt("Music_Mute", 1);
        benchmark::ClobberMemory();
    }
    if (store.dirty()) state.SkipWithError("a same-value set marked the store dirty");
}
BENCHMARK(setSameInt)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void setSameString(benchmark::State& state) {
    PrefsStore store;
    fillLikeAGame(store);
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
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("Money"));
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
