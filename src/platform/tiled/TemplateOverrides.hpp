#pragma once
// The properties of a template's instance as the instance's overrides: `Component.field` (or
// `child/path/Component.field`, or the short form for the one component of that type further
// down) sets that field, checked by the field's own rules when the scene is checked; a class
// property named after a component sets several of its fields at once; `tag` and `layer` set the
// instance's own. A name that is no designer field of the template is a fault with the nearest one.
#include "platform/tiled/MapContext.hpp"

namespace platform {
struct TemplateAsset;
}

namespace platform::tiled {

// Adds property `p` of the object `who` to `overrides` ({"Component": {"field": value}}), or the
// instance's `tag` / `layer` to `entry`.
void addOverride(MapContext& ctx, const std::string& who, const Property& p, const TemplateAsset* t,
                 nlohmann::json& entry, nlohmann::json& overrides);

}  // namespace platform::tiled
