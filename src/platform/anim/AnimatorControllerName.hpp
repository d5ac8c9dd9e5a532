#pragma once
// AnimatorControllerName: an animation controller named in data ("Character0"
// for assets/animations/Character0.json). The file is read and checked when the
// scene loads; its problems are load errors of the scene. "" means none.
#include "platform/reflect/FieldCodec.hpp"

#include <string>

namespace platform {

struct AnimatorControllerName {
    std::string name;
    AnimatorControllerName() = default;
    AnimatorControllerName(std::string n) : name(std::move(n)) {}
    AnimatorControllerName(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    friend bool operator==(const AnimatorControllerName&, const AnimatorControllerName&) = default;
};

template <>
struct FieldCodec<AnimatorControllerName> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(AnimatorControllerName& v, const nlohmann::json& j, FieldContext&) {
        v.name = j.is_string() ? j.get<std::string>() : std::string();
    }
    static nlohmann::json dump(const AnimatorControllerName& v) { return v.name; }
};

}  // namespace platform
