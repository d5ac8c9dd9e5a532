// How long a clip plays, read from its header: the silent backend ends
// one-shots with it.
#include "platform/audio/ClipInfo.hpp"
#include "support/TestWorld.hpp"
#include "support/WavFile.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {
// A 16-bit WAV with an extra chunk (odd-sized, so padded) before the samples.
fs::path writeWav(const fs::path& p, uint32_t rate, uint16_t channels, uint32_t frames) {
    std::ofstream o(p, std::ios::binary);
    // Bytes, not samples: two for each 16-bit sample of each channel. 4000 stereo frames make
    // 16000.
    const uint32_t data = frames * channels * 2;
    testsupport::writeWavHeader(o, rate, channels, data, "abc");
    for (uint32_t i = 0; i < data; ++i) o.put(0);
    return p;
}
}  // namespace

TEST(ClipInfo, ReadsTheGamesOwnEffectsAndMusic) {
    const std::string sounds = testsupport::gameAssetsRoot() + "/sounds/";
    const auto jump = readClipInfo(sounds + "jump.wav");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->sampleRate, 22050);
    EXPECT_EQ(jump->channels, 1);
    // The effect's length is held to 5 ms, the music's to 1 ms.
    EXPECT_NEAR(jump->seconds, 0.19, 0.005);

    const auto music = readClipInfo(sounds + "music_level.ogg");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->sampleRate, 44100);
    EXPECT_NEAR(music->seconds, 12.8, 0.001);
}

TEST(ClipInfo, SkipsOtherChunksBeforeTheSamples) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("clipinfo-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 4000 frames at 8000 a second last 0.5 s. Counting the samples of both channels as frames
    // would give 1 s instead.
    const auto info = readClipInfo(writeWav(dir / "half.wav", 8000, 2, 4000).string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 2);
    EXPECT_DOUBLE_EQ(info->seconds, 0.5);
    fs::remove_all(dir);
}

// A missing file, a JSON text and a picture each give an empty result. None may throw, as an
// exception would fail the test.
TEST(ClipInfo, NothingForFilesThatAreNotSound) {
    EXPECT_FALSE(readClipInfo("no/such/file.wav"));
    EXPECT_FALSE(readClipInfo(testsupport::gameAssetsRoot() + "/build.json"));
    EXPECT_FALSE(readClipInfo(testsupport::gameAssetsRoot() + "/sprites/ui/panel.png"));
}
