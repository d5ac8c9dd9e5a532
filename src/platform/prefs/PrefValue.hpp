#pragma once
// One stored preference: a 32-bit integer, a 32-bit float or a string.
#include "platform/math/FloatBits.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names used by messages and the command line.
std::string_view prefTypeName(PrefType type);

struct PrefValue {
    PrefType type = PrefType::Int;
    int32_t i = 0;
    float f = 0;
    std::string s;

    static PrefValue ofInt(int32_t value) {
        PrefValue v;
        v.i = value;
        return v;
    }
    static PrefValue ofFloat(float value) {
        PrefValue v;
        v.type = PrefType::Float;
        v.f = value;
        return v;
    }
    static PrefValue ofString(std::string value) {
        PrefValue v;
        v.type = PrefType::String;
        v.s = std::move(value);
        return v;
    }

    bool holdsInt(int32_t value) const { return type == PrefType::Int && i == value; }
    // Bitwise, so that -0 differs from 0; any NaN equals any other, so writing NaN every frame
    // is not a change every frame (the file keeps no NaN payloads).
    bool holdsFloat(float value) const {
        return type == PrefType::Float &&
               (floatBits(f) == floatBits(value) || (f != f && value != value));
    }
    bool holdsString(std::string_view value) const { return type == PrefType::String && s == value; }

    // Only the field of the value's own type takes part.
    bool operator==(const PrefValue& other) const {
        switch (other.type) {
            case PrefType::Int:
                return holdsInt(other.i);
            case PrefType::Float:
                return holdsFloat(other.f);
            case PrefType::String:
                return holdsString(other.s);
        }
        return false;
    }

    // The value as text: "12", "0.5", or the string itself.
    std::string toString() const;
};

}  // namespace platform
