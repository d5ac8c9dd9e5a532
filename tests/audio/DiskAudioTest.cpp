// What comes out of the speakers: the real program in a window (under Xvfb)
// with SDL's disk audio driver, which writes the mixed output to a file. A
// level plays with music, the pause panel's music switch turns it off, and a
// restart keeps it off; the file must show the music gone (silence, more than
// 60 dB under the music's level) while the jumps' effects still sound. And the
// designer's volume levels come out at their value.
#include "support/RunProgram.hpp"
#include "support/WavFile.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The device the game opens: 44100 Hz, signed 16-bit, two channels.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kSilence = -200;  // the level of digital silence, for comparisons

// The output in windows of 0.1 s, each its RMS level in dB below full scale.
std::vector<double> windowLevels(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<int16_t> samples(static_cast<std::size_t>(fs::file_size(raw)) / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    const std::size_t window = kRate / 10 * kChannels;
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(samples[i]) * samples[i];
        const double rms = std::sqrt(sum / double(window)) / 32768.0;
        levels.push_back(rms > 0 ? std::max(20 * std::log10(rms), kSilence) : kSilence);
    }
    return levels;
}

// The windows between two times (seconds from the device's start).
std::vector<double> between(const std::vector<double>& levels, double from, double to) {
    const auto a = std::min(levels.size(), static_cast<std::size_t>(from * 10));
    const auto b = std::min(levels.size(), static_cast<std::size_t>(to * 10));
    return {levels.begin() + static_cast<std::ptrdiff_t>(a), levels.begin() + static_cast<std::ptrdiff_t>(b)};
}
// The level that a quarter of the windows stay under: what plays between the effects.
double quietLevel(std::vector<double> w) {
    if (w.empty()) return 0;
    std::sort(w.begin(), w.end());
    return w[w.size() / 4];
}
double loudest(const std::vector<double>& w) { return w.empty() ? kSilence : *std::max_element(w.begin(), w.end()); }
}  // namespace

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::onPath("xvfb-run"))
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps brings it)";
        dir = fs::temp_directory_path() / ("disk-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "lsan.supp") << testsupport::windowedRunLeakSuppressions();
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // Plays level 2 in a window for `frames` frames with this script; the output's window levels.
    std::vector<double> play(const std::string& name, int frames, const std::string& events) {
        return run(name, "--scene 2", frames, R"({"events": [)" + events + "]}");
    }
    // Plays the first scene of another build list the same way.
    std::vector<double> playBuild(const std::string& name, const fs::path& build, int frames,
                                  const std::string& script) {
        return run(name, "--build '" + build.string() + "'", frames, script);
    }
    std::vector<double> run(const std::string& name, const std::string& where, int frames, const std::string& text) {
        const fs::path script = dir / (name + ".json");
        std::ofstream(script) << text;
        const fs::path out = dir / (name + ".raw");
        const std::string command =
            "cd '" + fs::current_path().string() + "' && LSAN_OPTIONS=suppressions='" + (dir / "lsan.supp").string() +
            "':print_suppressions=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + out.string() +
            "' xvfb-run -a -s '-screen 0 1280x800x24' '" + std::string(PLATFORMER_BINARY) + "' " + where +
            " --frames " + std::to_string(frames) + " --input '" + script.string() + "' --prefs '" +
            (dir / "prefs.db").string() + "' > '" + (dir / (name + "-out.txt")).string() + "' 2> '" +
            (dir / (name + "-err.txt")).string() + "'";
        const int status = std::system(command.c_str());
        const std::string err = testsupport::readFileText(dir / (name + "-err.txt"));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
        EXPECT_EQ(err.find("no sound"), std::string::npos) << "the disk driver must open: " << err;
        if (!fs::exists(out)) {
            ADD_FAILURE() << "no audio written: " << err;
            return {};
        }
        return windowLevels(out);
    }
    fs::path dir;
};

TEST_F(DiskAudio, TheMusicSwitchSilencesTheMusicAtOnceAndAfterARestartWhileEffectsSound) {
    // 60 frames a second. Jumps at 1 s and 2 s with the music on; at 2.5 s the
    // pause panel opens, its music switch is pressed and play resumes; jumps at
    // 3.5 s and 4.5 s with the music off.
    const std::string jumps = R"(
      {"frame": 60, "button": "Jump", "down": true}, {"frame": 64, "button": "Jump", "down": false},
      {"frame": 120, "button": "Jump", "down": true}, {"frame": 124, "button": "Jump", "down": false})";
    const std::vector<double> first = play("switch", 330, jumps + R"(,
      {"frame": 150, "click": "Canvas/HUD/PauseButton"},
      {"frame": 153, "click": "Canvas/Pause/Sound Switches/Music/On"},
      {"frame": 156, "click": "Canvas/Pause/ResumeButton"},
      {"frame": 210, "button": "Jump", "down": true}, {"frame": 214, "button": "Jump", "down": false},
      {"frame": 270, "button": "Jump", "down": true}, {"frame": 274, "button": "Jump", "down": false})");
    ASSERT_GE(first.size(), 50u) << "about 5.5 s of sound expected";

    const double music = quietLevel(between(first, 0.3, 2.4));
    EXPECT_GT(music, -40) << "the level music plays before the switch";
    // Counted from the end: the output follows the wall clock, and frames only
    // ever run late, so the run's last 2.2 s come after the switch however
    // slowly the machine ran the frames before it.
    const double end = static_cast<double>(first.size()) / 10;
    const std::vector<double> muted = between(first, end - 2.3, end - 0.1);
    EXPECT_LE(quietLevel(muted), music - 60) << "music " << music << " dB, after the switch " << quietLevel(muted);
    EXPECT_GE(loudest(muted), music - 20) << "the jumps still sound";

    // A restart finds the switch stored and starts the level silent.
    const std::vector<double> restart = play("restart", 150, jumps);
    ASSERT_GE(restart.size(), 20u);
    const std::vector<double> played = between(restart, 0.3, 2.4);
    EXPECT_LE(quietLevel(played), music - 60) << "after the restart " << quietLevel(played) << " dB";
    EXPECT_GE(loudest(played), music - 20) << "the jumps still sound";
    std::printf(
        "music %.1f dB; after the switch %.1f dB between effects, effects up to %.1f dB; after the restart "
        "%.1f dB between effects, effects up to %.1f dB\n",
        music, quietLevel(muted), loudest(muted), quietLevel(played), loudest(played));
}

// The designer's music level heard at its value: a scene of its own plays a looping tone in the
// music group with AudioMixerVolume's musicVolume at each level, and the disk file's level is
// the tone's plus that level, within 0.5 dB, from +20 dB down to -60 dB.
namespace {
// A 441 Hz tone of one second (a whole number of periods, so the loop is seamless), both
// channels alike, at `amplitude` of full scale; its RMS level in dB below full scale.
double writeTone(const fs::path& wav, double amplitude) {
    const int frames = kRate;
    std::vector<int16_t> samples;
    double sum = 0;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2 * M_PI * 441.0 * i / kRate)));
        samples.push_back(v);
        samples.push_back(v);
        sum += 2.0 * v * v;
    }
    std::ofstream o(wav, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    testsupport::writeWavHeader(o, kRate, kChannels, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return 20 * std::log10(std::sqrt(sum / double(samples.size())) / 32768.0);
}

double median(std::vector<double> w) {
    if (w.empty()) return kSilence;
    std::sort(w.begin(), w.end());
    return w[w.size() / 2];
}
}  // namespace

TEST_F(DiskAudio, DesignerMusicLevelsAreHeardAtTheirValue) {
    // A loud tone for the cuts (so that 16 bits still resolve it 60 dB down) and a quiet one
    // for the boosts (so that +20 dB stays under full scale).
    fs::create_directories(dir / "levels" / "sounds");
    const double loud = writeTone(dir / "levels" / "sounds" / "tone_loud.wav", 0.5);
    const double quiet = writeTone(dir / "levels" / "sounds" / "tone_quiet.wav", 0.02);
    struct Case {
        float level;
        const char* clip;
        double tone;
    };
    const Case cases[] = {{20, "tone_quiet", quiet}, {6, "tone_quiet", quiet}, {0, "tone_loud", loud},
                          {-30, "tone_loud", loud},  {-40, "tone_loud", loud}, {-46, "tone_loud", loud},
                          {-60, "tone_loud", loud}};
    // The runs go three at a time (each under its own display, each with files of its own), so
    // that they neither take long nor load the machine enough to make a neighbour's frames late.
    std::vector<std::future<std::vector<double>>> runs;
    for (const Case& c : cases) {
        if (runs.size() % 3 == 0)
            for (auto& r : runs) r.wait();
        const std::string name = "level" + std::to_string(static_cast<int>(c.level));
        std::ofstream(dir / "levels" / (name + ".json"))
            << R"({"name": "tone", "objects": [
                 {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
                 {"name": "Sound", "components": [{"type": "AudioMixerVolume", "fields": {
                   "mmSoundManagerAudioMixer": "Effects", "soundManagerMixer": "Music", "musicVolume": )"
            << c.level << R"(}}]},
                 {"name": "Tone", "components": [{"type": "AudioSource", "fields": {"clip": ")"
            << c.clip << R"(", "group": "Music", "loop": true}}]}]})";
        std::ofstream(dir / "levels" / (name + "-build.json")) << R"({"scenes": [")" << name << R"(.json"]})";
        runs.push_back(std::async(std::launch::async, [this, name] {
            return playBuild(name, dir / "levels" / (name + "-build.json"), 60, R"({"events": []})");
        }));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.level << " dB");
        const std::vector<double> windows = runs[i].get();
        ASSERT_GE(windows.size(), 8u);
        // The steady part: past the first frames, before the device closes.
        const double heard = median(between(windows, 0.5, double(windows.size()) / 10 - 0.2));
        EXPECT_NEAR(heard - c.tone, c.level, 0.5) << "heard " << heard << " dB from a tone of " << c.tone << " dB";
        std::printf("music level %+.0f dB: heard %+.2f dB relative to the tone\n", c.level, heard - c.tone);
    }
}
