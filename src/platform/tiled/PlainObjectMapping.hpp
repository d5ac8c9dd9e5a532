#pragma once
// An object without a class: a picture for a tile object, a collider on a collider layer
// (rectangles and circles), else a named place (a patrol point, a camera mark) that fields can
// refer to. Properties on it are faults: only a template's instance takes them.
#include "platform/tiled/MapContext.hpp"

namespace platform::tiled {

// `entry` is the object as placed; null when the object is refused.
nlohmann::json mapPlainObject(MapContext& ctx, const Layer& l, const TiledObject& o, const std::string& colliders,
                              nlohmann::json& entry);

}  // namespace platform::tiled
