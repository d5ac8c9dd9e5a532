#pragma once
// An image layer in the scene: its picture as a sprite, one map pixel per picture pixel, repeated
// across the map when the layer repeats sideways (upward repeats are refused).
#include "platform/tiled/MapContext.hpp"

namespace platform::tiled {

// Fills `entry` (the layer's object) from layer `l`; `alpha` is its opacity with its groups'.
void mapImageLayer(MapContext& ctx, const Layer& l, double alpha, nlohmann::json& entry);

}  // namespace platform::tiled
