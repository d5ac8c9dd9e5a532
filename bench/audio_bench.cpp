// The volume settings' per-frame step with nothing changed: two store reads, two
// store writes of the value already held and up to six mixer writes. Target: under
// 200 ns a frame, no allocation, and nothing handed to the disk at the flush.
#include "CountingNew.hpp"
#include "audio/AudioMixerVolume.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "BenchRegistry.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsBackend.hpp"
#include "platform/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>


namespace {
using namespace platform;

// A disk that counts what it is asked to write.
class CountingBackend : public PrefsBackend {
public:
    explicit CountingBackend(long& writes) : writes_(writes) {}
    std::map<std::string, PrefValue> loadAll() override { return {}; }
    bool write(const std::vector<Change>& changes) override {
        writes_ += static_cast<long>(changes.size());
        return true;
    }
    std::string describe() const override { return "counting"; }

private:
    long& writes_;
};

// Arg 0: both switches off (the level step writes its level); 1: both muted.
void BM_AudioMixerVolumeFrame(benchmark::State& state) {
    Log::setStderr(false);
    long diskWrites = 0;
    Runtime rt(std::make_unique<AssetDatabase>(benchRegistry(), "assets"),
               std::make_unique<PrefsStore>(std::make_unique<CountingBackend>(diskWrites)));
    // A played-through store, so that lookups walk a realistic table.
    for (const char* key : {"Level", "NewMapUnlocked", "LastMenu", "CurrentPlayer", "Money", "Income", "CurrentScene",
                            "BackingGame", "Ch0", "Ch1", "Ch2", "Language"})
        rt.prefs().setInt(key, 1);
    const int muted = static_cast<int>(state.range(0));
    rt.prefs().setInt("Music_Mute", muted);
    rt.prefs().setInt("SFX_Mute", muted);
    std::vector<std::string> errors;
    auto asset = rt.assets().loadSceneText(R"({"name": "b", "objects": [{"name": "Sound", "components": [
        {"type": "AudioMixerVolume", "fields": {"mmSoundManagerAudioMixer": "Effects", "soundManagerMixer": "Music"}}]}]})",
                                           "bench", errors);
    if (!asset || !rt.loadSceneAsset(asset, 0)) {
        state.SkipWithError("the bench scene did not load");
        return;
    }
    auto* volume = rt.scene().findObjectOfType<game::AudioMixerVolume>();
    volume->update();
    rt.prefs().flush();
    diskWrites = 0;

    const long before = allocations.load();
    for (auto _ : state) {
        volume->update();
        benchmark::ClobberMemory();
    }
    const long made = allocations.load() - before;
    rt.prefs().flush();
    state.counters["allocs/frame"] =
        static_cast<double>(made) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["disk_writes"] = static_cast<double>(diskWrites);
    float music = 1;
    rt.service<AudioMixer>().getFloat("MusicSoundVolume", music);
    state.counters["music_dB"] = music;
}
BENCHMARK(BM_AudioMixerVolumeFrame)->Arg(0)->Arg(1);
}  // namespace

BENCHMARK_MAIN();
