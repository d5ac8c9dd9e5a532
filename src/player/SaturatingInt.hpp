#pragma once
// Money and counters are 32-bit in the saved data. Sums are taken in 64 bits and
// clamped, so a huge balance sticks at the limit instead of wrapping negative.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline int32_t clampToInt32(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

inline int32_t saturatingAdd(int32_t a, int32_t b) { return clampToInt32(int64_t{a} + b); }
inline int32_t saturatingSub(int32_t a, int32_t b) { return clampToInt32(int64_t{a} - b); }

}  // namespace game
