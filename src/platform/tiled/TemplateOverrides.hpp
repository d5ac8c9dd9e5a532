#pragma once
// The properties of a template's instance as the instance's overrides: `Component.field` (or
// `child/path/Component.field`, or the short form for the one component of that type further
// down) sets that field, checked by the field's own rules when the scene is checked; a class
// property named after a component sets several of its fields at once; `tag` and `layer` set the
// instance's own. A name that is no designer field of the template is a fault with the nearest one.
#include "platform/tiled/MapContext.hpp"

namespace platform {
class TemplateAsset;
}

namespace platform::tiled {

// The property behind one override: its JSON pointer inside the instance's entry
// ("/overrides/Pickup~1MoneyScript/moneyToAdd") and the property as the designer wrote it.
struct PropertyPlace {
    std::string pointer;
    const Property* property = nullptr;
    std::string member;  // a class property's member, else empty
};

// Adds property `p` of the object `who` to `overrides` ({"Component": {"field": value}}), or the
// instance's `tag` / `layer` to `entry`; each override set is added to `places`.
void addOverride(MapContext& ctx, const std::string& who, const Property& p, const TemplateAsset* t,
                 nlohmann::json& entry, nlohmann::json& overrides, std::vector<PropertyPlace>& places);

}  // namespace platform::tiled
