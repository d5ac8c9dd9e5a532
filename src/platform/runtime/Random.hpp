#pragma once
// The game's random source, seeded so that runs repeat (--seed).
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    // The seed of a run that names none (command line and input script both silent).
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}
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
