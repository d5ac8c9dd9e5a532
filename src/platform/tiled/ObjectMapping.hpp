#pragma once
// An object of an object layer in the scene: placed at its centre, then by what it is - a
// polyline a route, a marker class (PlayerStart) the marker's object, a class naming a template
// an instance of it with its properties as overrides, no class a plain object. Text objects and
// unknown classes are refused by name, with the nearest template.
#include "platform/tiled/MapContext.hpp"
#include "platform/tiled/TemplateOverrides.hpp"

#include <vector>

namespace platform::tiled {

// Null when the object is refused (the fault is in `ctx`). `colliders`: the layer's collider
// layer, empty for none. `places`: the properties behind the entry's overrides.
nlohmann::json mapObject(MapContext& ctx, const Layer& l, const TiledObject& o, const std::string& colliders,
                         std::vector<PropertyPlace>& places);

}  // namespace platform::tiled
