/*
 * Refuses scene data that is not a pair of numbers from 0 to 1, both ends included.
 */
#include "platform/ui/Fraction2.hpp"

#include <fmt/format.h>

namespace platform {

void FieldCodec<Fraction2>::validate(const nlohmann::json& j, FieldContext& ctx) {
    float v[2];
    // v has no initial values, so a failed read returns before the range test looks at it.
    if (!codec::readFloats(j, v, 2, 2))
        return ctx.error(fmt::format("expected [x, y] (fractions from 0 to 1), got {}", jsonPreview(j)));
    if (v[0] < 0 || v[0] > 1 || v[1] < 0 || v[1] > 1)
        ctx.error(fmt::format("expected fractions from 0 to 1 of the parent rectangle, got {}", jsonPreview(j)));
}

}  // namespace platform
