// The float mix of the sound device: each voice at its own gain, from far below one step of
// the old 1/128 volume scale to +20 dB, and only the sum clipped to 16 bits.
#include "platform/audio/Decibels.hpp"
#include "platform/audio/FloatMix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

// A 441 Hz sine at `amplitude` (of full scale), one channel, n samples.
std::vector<int16_t> sine(double amplitude, std::size_t n = 4410) {
    std::vector<int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2 * M_PI * 441.0 * double(i) / 44100.0)));
    return s;
}

double rmsDecibels(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * v;
    return 20 * std::log10(std::sqrt(sum / double(s.size())) / 32768.0);
}

TEST(FloatMix, EveryDesignerLevelIsHeardAtItsValue) {
    // Loud enough a source that the 16-bit output still resolves it 60 dB down, quiet enough
    // that +20 dB does not reach full scale.
    const std::vector<int16_t> source = sine(0.08);
    const double in = rmsDecibels(source);
    for (float level : {20.f, 12.f, 6.f, 0.f, -0.5f, -6.f, -30.f, -40.f, -46.f, -55.f, -60.f}) {
        SCOPED_TRACE(level);
        FloatMix mix(source.size());
        mix.setGain(3, decibelsToGain(level));
        std::vector<int16_t> voice = source;
        mix.add(3, voice.data(), voice.size());
        std::vector<int16_t> out(source.size(), 0);
        mix.finish(out.data(), out.size());
        EXPECT_NEAR(rmsDecibels(out) - in, level, 0.5);
        for (int16_t v : voice) ASSERT_EQ(v, 0) << "the voice's own samples must add nothing more";
    }
}

TEST(FloatMix, OnlyTheSumIsClippedSoLoudVoicesThatCancelStayClean) {
    // Two voices each pushed past full scale by +12 dB, in opposite phase: the sum is silence.
    const std::vector<int16_t> up = sine(0.5);
    std::vector<int16_t> down(up.size());
    for (std::size_t i = 0; i < up.size(); ++i) down[i] = static_cast<int16_t>(-up[i]);
    FloatMix mix(up.size());
    mix.setGain(0, decibelsToGain(12));
    mix.setGain(1, decibelsToGain(12));
    std::vector<int16_t> a = up, b = down, out(up.size(), 0);
    mix.add(0, a.data(), a.size());
    mix.add(1, b.data(), b.size());
    mix.finish(out.data(), out.size());
    for (int16_t v : out) ASSERT_LE(std::abs(int(v)), 1);

    // Alone, the same voice is clipped at the output, never wrapped round.
    std::vector<int16_t> c = up;
    mix.add(0, c.data(), c.size());
    mix.finish(out.data(), out.size());
    for (std::size_t i = 0; i < up.size(); ++i) {
        if (up[i] > 8192) {
            ASSERT_EQ(out[i], 32767) << i;
        } else if (up[i] < -8192) {
            ASSERT_EQ(out[i], -32768) << i;
        }
    }
}

TEST(FloatMix, AVoiceInPiecesSumsLikeOneAndEachBufferStartsAfresh) {
    const std::vector<int16_t> source = sine(0.3, 1000);
    FloatMix whole(1000), pieces(64);  // the second grows to the buffer it is given
    for (FloatMix* mix : {&whole, &pieces}) mix->setGain(5, 0.25f);
    std::vector<int16_t> a = source;
    whole.add(5, a.data(), a.size());
    std::vector<int16_t> first(source.begin(), source.begin() + 300), rest(source.begin() + 300, source.end());
    pieces.add(5, first.data(), first.size());
    pieces.add(5, rest.data(), rest.size());
    std::vector<int16_t> outWhole(1000, 0), outPieces(1000, 0);
    whole.finish(outWhole.data(), outWhole.size());
    pieces.finish(outPieces.data(), outPieces.size());
    EXPECT_EQ(outWhole, outPieces);
    // Nothing carries over into the next buffer.
    std::vector<int16_t> next(1000, 7);
    pieces.finish(next.data(), next.size());
    EXPECT_EQ(next, std::vector<int16_t>(1000, 7));
}

TEST(FloatMix, GainsThatAreNoLevelAreSilence) {
    FloatMix mix(16);
    for (float g : {-1.f, NAN, INFINITY}) {
        mix.setGain(2, g);
        EXPECT_EQ(mix.gain(2), 0.0f) << g;
    }
    mix.setGain(99, 1.f);  // no such voice: ignored
    EXPECT_EQ(mix.gain(99), 0.0f);
}

}  // namespace
}  // namespace platform
