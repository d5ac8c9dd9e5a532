#pragma once
// What a layer's own properties say: the collider layer its colliders go on (its `layer`
// property, else its name when that is one of the layer table's), where it sorts among the
// sprites (`sortingOrder`), and `Component.field` values for the components made from it.
#include "platform/tiled/MapContext.hpp"

#include <map>
#include <string>
#include <vector>

namespace platform::tiled {

// Empty for a layer that only draws.
std::string colliderLayer(MapContext& ctx, const Layer& l);

struct LayerProps {
    int sortingOrder = 0;
    std::map<std::string, nlohmann::json> fields;  // component type -> {field: value}
};
// `components` are the types made from this layer: the only ones its `Component.field` may name.
LayerProps layerProps(MapContext& ctx, const Layer& l, const std::vector<std::string>& components);

// A component entry {"type", "fields"}: `fields`, then the layer's own values for that type.
nlohmann::json withLayerFields(const LayerProps& props, const std::string& type, nlohmann::json fields);

}  // namespace platform::tiled
