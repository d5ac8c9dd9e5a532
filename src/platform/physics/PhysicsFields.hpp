#pragma once
// Designer field types of the physics components that refuse bad values when
// the data is checked, before anything is created: collider sizes and radii
// must be positive, densities and frictions must not be negative.
#include "platform/math/Vec.hpp"
#include "platform/reflect/FieldCodec.hpp"

namespace platform {

// A width and height, both > 0 (world units, before the object's scale).
struct PositiveSize {
    Vec2 value{1, 1};
};

// A length > 0 (world units, before the object's scale).
struct PositiveLength {
    float value = 0.5f;
};

// Two numbers >= 0 (world units).
struct NonNegativeSize {
    Vec2 value{};
};

// A number >= 0.
struct NonNegative {
    float value = 0;
};

template <>
struct FieldCodec<PositiveSize> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(PositiveSize& v, const nlohmann::json& j, FieldContext&) {
        codec::readFloats(j, &v.value.x, 2, 2);
    }
    static nlohmann::json dump(const PositiveSize& v) { return {v.value.x, v.value.y}; }
};

template <>
struct FieldCodec<NonNegativeSize> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(NonNegativeSize& v, const nlohmann::json& j, FieldContext&) {
        codec::readFloats(j, &v.value.x, 2, 2);
    }
    static nlohmann::json dump(const NonNegativeSize& v) { return {v.value.x, v.value.y}; }
};

template <>
struct FieldCodec<PositiveLength> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(PositiveLength& v, const nlohmann::json& j, FieldContext&) { v.value = j.get<float>(); }
    static nlohmann::json dump(const PositiveLength& v) { return v.value; }
};

template <>
struct FieldCodec<NonNegative> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(NonNegative& v, const nlohmann::json& j, FieldContext&) { v.value = j.get<float>(); }
    static nlohmann::json dump(const NonNegative& v) { return v.value; }
};

}  // namespace platform
