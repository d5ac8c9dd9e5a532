#pragma once
// A polyline without a class is a route: an object at its first point with children "Point 0",
// "Point 1", ... that fields refer to (MapNames turns a reference to the polyline into the list of
// those paths). On a collider layer it is also thin edge colliders along its segments.
#include "platform/tiled/MapContext.hpp"

namespace platform::tiled {

// `entry` is the object as placed; `colliders` the collider layer, empty for none.
nlohmann::json mapRoute(MapContext& ctx, const TiledObject& o, const std::string& colliders, nlohmann::json& entry);

}  // namespace platform::tiled
