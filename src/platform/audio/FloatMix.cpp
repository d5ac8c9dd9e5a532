/*
 * Gathers the scaled samples of one device buffer in sum_ and writes the clipped total. Each voice
 * has its own cursor, so its pieces follow one another while different voices overlap from the
 * start. finish() rewinds the cursors, so it has to come after the buffer's last add().
 */
#include "platform/audio/FloatMix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

FloatMix::FloatMix(std::size_t samplesPerBuffer) : sum_(samplesPerBuffer, 0.0f) {
    for (auto& g : gain_) g.store(1.0f);
}

void FloatMix::setGain(int voice, float gain) {
    if (voice < 0 || voice >= kVoices) return;
    // Negative, NaN and infinite gains are no level a designer can set: silence.
    gain_[static_cast<std::size_t>(voice)].store(std::isfinite(gain) && gain > 0 ? gain : 0.0f);
}

float FloatMix::gain(int voice) const {
    return voice >= 0 && voice < kVoices ? gain_[static_cast<std::size_t>(voice)].load() : 0.0f;
}

void FloatMix::add(int voice, int16_t* samples, std::size_t count) {
    if (voice < 0 || voice >= kVoices) return;
    // Two calls with 256 samples for one voice fill places 0 to 255, then 256 to 511.
    std::size_t& at = cursor_[static_cast<std::size_t>(voice)];
    if (sum_.size() < at + count) sum_.resize(at + count, 0.0f);
    const float g = gain_[static_cast<std::size_t>(voice)].load();
    for (std::size_t i = 0; i < count; ++i) sum_[at + i] += g * static_cast<float>(samples[i]);
    std::fill(samples, samples + count, int16_t{0});
    at += count;
    used_ = std::max(used_, at);
}

void FloatMix::finish(int16_t* out, std::size_t count) {
    const std::size_t n = std::min(count, sum_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float v = std::round(static_cast<float>(out[i]) + sum_[i]);
        // 30000 plus 10000 becomes 32767; clamping comes first because the cast cannot hold 40000.
        out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(std::min(used_, sum_.size())), 0.0f);
    cursor_.fill(0);
    used_ = 0;
}

}  // namespace platform
