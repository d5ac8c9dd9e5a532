#pragma once
// Mixer levels are decibels; voices are driven with linear gains.
#include <cmath>

namespace platform {

// At or below this level a group is silent (the volume sliders' floor).
inline constexpr float kSilenceDecibels = -80.0f;

// 10^(dB/20): 0 dB = 1, -6 dB ~ 0.5, +20 dB = 10; silence at -80 dB and below.
inline float decibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;  // NaN is silence too
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace platform
