#pragma once
// The colliders of a tile layer on a collider layer. Plain solid cells are merged into as few
// boxes as possible (CellMerge); a tile with collision shapes drawn on it gets those shapes,
// placed and flipped with its cell, and rectangles side by side at one height become one box,
// for the same reason rows of solid cells do: no seam for a sliding body to catch on.
#include "platform/tiled/CellMerge.hpp"
#include "platform/tiled/MapContext.hpp"

#include <vector>

namespace platform::tiled {

// A drawn collision shape in layer pixels (y down).
struct TileShape {
    bool circle = false;
    double left = 0, top = 0, width = 0, height = 0;
};

// Whether a tile collides as a whole cell: no shapes drawn, or one unturned rectangle over the
// whole tile of a tileset on the map's own grid.
bool collidesAsCell(const TiledMap& map, const Tileset& t, const TileInfo& tile);

// The shapes drawn on `tile`, placed at `cell` of layer `l`; shapes the game cannot collide with
// are faults.
void cellShapes(MapContext& ctx, const Layer& l, const Tileset& t, const TileInfo& tile, const Cell& cell,
                std::vector<TileShape>& out);

// Component entries {"type", "fields"} with the fields in world units, offsets from the layer.
nlohmann::json solidCellBoxes(const MapScale& scale, std::vector<GridCell> cells);
nlohmann::json shapeColliders(const MapScale& scale, std::vector<TileShape> shapes);

}  // namespace platform::tiled
