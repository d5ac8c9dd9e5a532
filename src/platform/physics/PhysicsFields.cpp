/*
 * Checks the JSON of size and length fields against their lower bounds and reports what does not
 * fit. Each check settles the form of the value first and its range second, so a value gets one
 * kind of message. Nothing is stored here: the apply() functions ignore or assume the result, so
 * they rely on these checks having run.
 */
#include "platform/physics/PhysicsFields.hpp"

#include <fmt/format.h>

namespace platform {

void FieldCodec<PositiveSize>::validate(const nlohmann::json& j, FieldContext& ctx) {
    Vec2 v;
    // Two floats are written starting at v.x, which needs y to lie directly behind x in Vec2.
    if (!codec::readFloats(j, &v.x, 2, 2)) return codec::validateFloats(j, ctx, 2, 2, "[width, height]");
    // The negated form also refuses NaN, for which every comparison is false. [2, 0] fails on its
    // second side.
    if (!(v.x > 0 && v.y > 0)) ctx.error(fmt::format("expected a size with both sides above 0, got {}", jsonPreview(j)));
}

void FieldCodec<NonNegativeSize>::validate(const nlohmann::json& j, FieldContext& ctx) {
    Vec2 v;
    if (!codec::readFloats(j, &v.x, 2, 2)) return codec::validateFloats(j, ctx, 2, 2, "[across, up]");
    if (!(v.x >= 0 && v.y >= 0)) ctx.error(fmt::format("expected two numbers, 0 or more, got {}", j.dump()));
}

void FieldCodec<PositiveLength>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_number()) return expectedError(ctx, "a number above 0", j);
    if (!jsonFloat(j)) return ctx.error(codec::outOfRange(j));
    // The test is on the float, so a positive number that rounds to 0 as a float does not pass.
    if (!(j.get<float>() > 0)) ctx.error(fmt::format("expected a number above 0, got {}", jsonPreview(j)));
}

void FieldCodec<NonNegative>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_number()) return expectedError(ctx, "a number, 0 or more", j);
    if (!jsonFloat(j)) return ctx.error(codec::outOfRange(j));
    if (!(j.get<float>() >= 0)) ctx.error(fmt::format("expected a number, 0 or more, got {}", jsonPreview(j)));
}

}  // namespace platform
