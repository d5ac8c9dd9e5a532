#pragma once
// Fraction2: a pair of fractions of a parent rectangle (0 = left or bottom edge,
// 1 = right or top edge), as used by layout anchors. Scene data outside 0..1 is
// refused at load; code may store any value (layout helpers compute anchors).
#include "platform/math/Vec.hpp"
#include "platform/reflect/FieldCodec.hpp"

namespace platform {

struct Fraction2 {
    float x = 0, y = 0;
    Fraction2() = default;
    Fraction2(float fx, float fy) : x(fx), y(fy) {}
    Fraction2(Vec2 v) : x(v.x), y(v.y) {}
    operator Vec2() const { return {x, y}; }
    friend bool operator==(const Fraction2&, const Fraction2&) = default;
};

template <>
struct FieldCodec<Fraction2> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(Fraction2& v, const nlohmann::json& j, FieldContext&) { codec::readFloats(j, &v.x, 2, 2); }
    static nlohmann::json dump(const Fraction2& v) { return {v.x, v.y}; }
};

}  // namespace platform
