#pragma once
// A float's bit pattern, for comparisons where -0 and 0 must differ. std::bit_cast would do,
// but the web toolchain's standard library does not have it yet.
#include <cstdint>
#include <cstring>

namespace platform {

inline uint32_t floatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace platform
