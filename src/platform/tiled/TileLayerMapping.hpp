#pragma once
// A tile layer in the scene: one child with a TileLayerRenderer per tileset it uses (per picture
// in a picture collection), never an object per cell; on a collider layer also the layer's
// colliders (TileColliders), as components of the layer's own object.
#include "platform/tiled/MapContext.hpp"

namespace platform::tiled {

// Fills `entry` (the layer's object) from layer `l`; `alpha` is its opacity with its groups'.
void mapTileLayer(MapContext& ctx, const Layer& l, double alpha, nlohmann::json& entry);

// A renderer's fields for the tile grid of a sheet: columns, margin and spacing.
void addSheetGrid(const Tileset& t, nlohmann::json& fields);

}  // namespace platform::tiled
