/*
 * Switches a group of scene objects together and converts that group from and to JSON. validate
 * only reports problems to the context, apply fills the record and dump writes the same one-key
 * object; each leaves the list itself to FieldCodec<List>.
 */
#include "distribution/BuildComponents.hpp"

#include <fmt/format.h>

namespace game {

void BuildComponents::DisplayComponents(bool isDisplay) {
    for (auto& o : gameObjectComponents)
        if (o) o->setActive(isDisplay);  // one destroyed since loading is gone, not an error
}

}  // namespace game

namespace platform {

using List = std::vector<Ref<SceneObject>>;

void FieldCodec<game::BuildComponents>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return expectedError(ctx, "an object {\"gameObjectComponents\": [...]}", j);
    for (auto& [key, value] : j.items()) {
        ContextPath at(ctx, key);
        if (key != "gameObjectComponents") {
            ctx.error(fmt::format("unknown field '{}' of BuildComponents (fields: gameObjectComponents)", key));
            continue;
        }
        // An unknown key has already been skipped, so the list codec sees only the one known
        // field.
        FieldCodec<List>::validate(value, ctx);
        if (!value.is_array()) continue;
        // A hole in the group would switch nothing and hide a designer slip.
        for (std::size_t i = 0; i < value.size(); ++i)
            if (value[i].is_null()) {
                // Adds the index to the error's path, so a null in second place is reported under
                // gameObjectComponents and then 1.
                ContextPath item(ctx, std::to_string(i));
                ctx.error("expected an object path, got null");
            }
    }
}

void FieldCodec<game::BuildComponents>::apply(game::BuildComponents& v, const nlohmann::json& j, FieldContext& ctx) {
    // Cleared first so that a missing key gives an empty group and not the objects of an earlier
    // apply.
    v.gameObjectComponents.clear();
    if (j.is_object() && j.contains("gameObjectComponents"))
        FieldCodec<List>::apply(v.gameObjectComponents, j["gameObjectComponents"], ctx);
}

nlohmann::json FieldCodec<game::BuildComponents>::dump(const game::BuildComponents& v) {
    return {{"gameObjectComponents", FieldCodec<List>::dump(v.gameObjectComponents)}};
}

}  // namespace platform
