/*
 * Checks an animation controller name in data by loading the controller it names and reporting
 * each load problem on the field.
 */
#include "platform/anim/AnimatorControllerName.hpp"

#include "platform/anim/AnimatorController.hpp"
#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>

namespace platform {

void FieldCodec<AnimatorControllerName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "an animation controller name (string)", j);
    const std::string name = j.get<std::string>();
    // An empty name means no controller, and without an asset database there is nowhere to look.
    if (name.empty() || !ctx.assets()) return;
    std::vector<std::string> errors;
    if (AnimatorController::load(ctx.assets()->rootFor("animations/" + name + ".json"), name, errors)) return;
    for (const std::string& e : errors) ctx.error(fmt::format("animation controller '{}': {}", name, e));
}

}  // namespace platform
