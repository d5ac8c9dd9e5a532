#pragma once
// The voices of one output buffer summed in floating point with their own gains, so that a
// level anywhere from silence to +20 dB is heard at its value, and only the sum is clipped to
// the 16-bit output. Each voice hands its samples over in order (in one piece or several); the
// finished sum is written out once per buffer. Runs on the sound device's thread only; the
// gains are set from the game thread.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class FloatMix {
public:
    static constexpr int kVoices = 32;

    // Room for a device buffer of that many samples (all channels), grown when one is larger.
    explicit FloatMix(std::size_t samplesPerBuffer);

    void setGain(int voice, float gain);
    float gain(int voice) const;

    // The next `count` samples of `voice` in this buffer, scaled by its gain and kept; `samples`
    // is then silenced, so that whatever else mixes it adds nothing.
    void add(int voice, int16_t* samples, std::size_t count);
    // Writes the buffer: `out` plus everything added since the last one, clipped to 16 bits.
    void finish(int16_t* out, std::size_t count);

private:
    std::vector<float> sum_;
    std::array<std::size_t, kVoices> cursor_{};
    std::array<std::atomic<float>, kVoices> gain_{};
    std::size_t used_ = 0;  // how far into sum_ any voice has reached
};

}  // namespace platform
