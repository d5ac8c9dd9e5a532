#pragma once
// BuildComponents: a group of scene objects a build profile shows or hides
// together. A plain record inside the profile's data, not a component:
//
//   "components": {"gameObjectComponents": ["Canvas/Title/Links/Quit", ...]}
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"

#include <vector>

namespace game {

struct BuildComponents {
    std::vector<platform::Ref<platform::SceneObject>> gameObjectComponents;

    // Every listed object active = isDisplay, in list order.
    void DisplayComponents(bool isDisplay);
};

}  // namespace game

namespace platform {

template <>
struct FieldCodec<game::BuildComponents> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(game::BuildComponents& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json dump(const game::BuildComponents& v);
};

}  // namespace platform
