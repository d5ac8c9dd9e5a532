#pragma once
// The game's random source, seeded so that runs repeat (--seed).
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }
    // Uniform integer in [lo, hi); lo when the range is empty.
    int range(int lo, int hi) {
        if (hi <= lo + 1) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
    }
    // Uniform float in [lo, hi].
    float range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace platform
