#pragma once
// LayoutVec2: a rectangle value of RectTransform (anchoredPosition, sizeDelta,
// offsetMin, offsetMax). Reading it from data stamps the order of reading, so the
// RectTransform can apply the values in the order they were written (template
// values first, then the instance's overrides) once the pivot is known.
#include "platform/math/Vec.hpp"
#include "platform/reflect/FieldCodec.hpp"

#include <cstdint>

namespace platform {

struct LayoutVec2 {
    Vec2 value;
    uint64_t stamp = 0;  // 0: not read from data since the last load

    static uint64_t nextStamp() {
        static uint64_t counter = 0;
        return ++counter;
    }
};

template <>
struct FieldCodec<LayoutVec2> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        codec::validateFloats(j, ctx, 2, 2, "[x, y]");
    }
    static void apply(LayoutVec2& v, const nlohmann::json& j, FieldContext&) {
        codec::readFloats(j, &v.value.x, 2, 2);
        v.stamp = LayoutVec2::nextStamp();
    }
    static nlohmann::json dump(const LayoutVec2& v) { return {v.value.x, v.value.y}; }
};

}  // namespace platform
