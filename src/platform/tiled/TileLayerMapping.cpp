/*
 * Turns a tile layer into scene JSON in one pass over its cells. Each cell joins the batch of its
 * tileset or collection picture, and on a collider layer it also goes to the list of whole cells
 * or of drawn shapes. After the pass the two lists become components of the layer's own object,
 * and each batch becomes a child with one renderer. Cells whose id belongs to no tileset are
 * counted and reported together.
 */
#include "platform/tiled/TileLayerMapping.hpp"

#include "platform/tiled/LayerProperties.hpp"
#include "platform/tiled/TileColliders.hpp"
#include "platform/tiled/TileFlags.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace platform::tiled {

using nlohmann::json;

namespace {

// The cells one renderer draws: of one tileset, or of one picture of a picture collection.
struct Batch {
    // Points into the map's tilesets and serves as half of the batch's key, so the map must
    // outlive the batch.
    const Tileset* tileset;
    int collectionTile;  // -1 for a grid
    json cells = json::array();
};

// The sheet's tile animations: tile, frame count, then (tile, ms) per frame.
json sheetAnimations(const Tileset& t) {
    // A flat list in order of tile id. Tile 4 with the frames 4 and 5 at 100 ms each gives 4, 2,
    // 4, 100, 5, 100; the frame count tells a reader where the next tile starts.
    json anim = json::array();
    for (const auto& [id, info] : t.tiles) {
        if (info.animation.empty()) continue;
        anim.push_back(id);
        anim.push_back(static_cast<int>(info.animation.size()));
        for (const AnimationFrame& f : info.animation) {
            anim.push_back(f.tileId);
            anim.push_back(f.durationMs);
        }
    }
    return anim;
}

// Moves the cells out of the batch, so it can be called once per batch. `taken` is shared by the
// whole layer to keep the children's names apart.
json rendererOf(MapContext& ctx, const Layer& l, double alpha, const LayerProps& props, Batch& b,
                std::set<std::string>& taken) {
    const Tileset& t = *b.tileset;
    const MapScale& s = ctx.scale;
    const TileInfo* tile = b.collectionTile >= 0 ? t.tile(b.collectionTile) : nullptr;
    const std::string owner =
        fmt::format("{}: tileset '{}'{}", describe(l), t.name, tile ? fmt::format(", tile {}", tile->id) : "");
    const std::string pic =
        tile ? ctx.picture(t.folder, tile->image, tile->where, owner) : ctx.picture(t.folder, t.image, t.where, owner);
    const int tw = tile ? tile->imageWidth : t.tileWidth, th = tile ? tile->imageHeight : t.tileHeight;
    // The cell size comes from the map's grid and the draw size from the tile, so a 32 pixel tile
    // on a 16 pixel grid covers more than its cell.
    json fields = {{"sprite", pic},
                   {"tileSize", vec(tw, th)},
                   {"cellSize", vec(ctx.map.tileWidth * s.sx, ctx.map.tileHeight * s.sy)},
                   {"drawSize", vec(tw * s.sx, th * s.sy)},
                   {"cells", std::move(b.cells)},
                   {"color", layerTint(l.tint, alpha)},
                   {"sortingOrder", props.sortingOrder}};
    if (!tile) {
        addSheetGrid(t, fields);
        json anim = sheetAnimations(t);
        if (!anim.empty()) fields["animations"] = std::move(anim);
    }
    // The y offset is negated because the editor's y runs down.
    if (t.offsetX || t.offsetY) fields["offset"] = vec(t.offsetX * s.sx, -t.offsetY * s.sy);
    const std::string name = tile ? fmt::format("Tiles {} {}", t.name, tile->id) : "Tiles " + t.name;
    return {{"name", MapNames::unique(taken, name)},
            {"components", json::array({withLayerFields(props, "TileLayerRenderer", std::move(fields))})}};
}

}  // namespace

void addSheetGrid(const Tileset& t, json& fields) {
    // A sheet without a column count is treated as one column wide.
    fields["columns"] = t.columns > 0 ? t.columns : 1;
    if (t.margin) fields["margin"] = t.margin;
    if (t.spacing) fields["spacing"] = t.spacing;
}

void mapTileLayer(MapContext& ctx, const Layer& l, double alpha, json& e) {
    const std::string colliders = colliderLayer(ctx, l);
    const LayerProps props = layerProps(ctx, l, {"BoxCollider2D", "CircleCollider2D", "TileLayerRenderer"});
    if (!colliders.empty()) e["layer"] = colliders;
    std::vector<Batch> batches;
    std::vector<GridCell> solid;
    std::vector<TileShape> shapes;
    int unknown = 0;
    // Points into `l.cells`, which does not change during the loop.
    const Cell* firstUnknown = nullptr;
    for (const Cell& c : l.cells) {
        int local = 0;
        const Tileset* t = ctx.map.tilesetFor(c.gid, &local);
        if (!t) {
            if (!unknown++) firstUnknown = &c;
            continue;
        }
        // Cells of a sheet share the key -1 and so one batch; in a collection each local id has
        // its own picture and needs its own batch.
        const int key = t->image.empty() ? local : -1;
        // A linear search keeps the batches in order of first use, which is also the order of the
        // children.
        auto it = std::find_if(batches.begin(), batches.end(),
                               [&](const Batch& b) { return b.tileset == t && b.collectionTile == key; });
        if (it == batches.end()) it = batches.insert(batches.end(), Batch{t, key});
        it->cells.push_back(c.x);
        it->cells.push_back(c.y);
        // Tile index and flip flags share one number. A collection picture is a single tile, so
        // its index is 0.
        it->cells.push_back((key >= 0 ? 0 : local) | encodeFlips(c.gid));
        if (colliders.empty()) continue;
        const TileInfo* info = t->tile(local);
        if (info) {
            const Property* s = findProperty(info->properties, "solid");
            // Just a boolean `solid` set to false turns collision off. The cell is already in its
            // batch by now, so it is still drawn.
            if (s && s->value.is_boolean() && !s->value.get<bool>()) continue;
        }
        // A tile without an entry of its own has no drawn shapes and collides as a whole cell.
        if (!info || collidesAsCell(ctx.map, *t, *info))
            solid.push_back({c.x, c.y});
        else
            cellShapes(ctx, l, *t, *info, c, shapes);
    }
    // One fault stands for all such cells: with 3 of them it names the first and adds "and 2 more
    // cells". When a tileset could not be read, that was already reported and is the likely
    // reason, so nothing is added.
    if (unknown && !ctx.map.tilesetMissing)
        ctx.fail(l.where, fmt::format("{}: cell ({}, {}) has tile id {} of no tileset{}{}", describe(l), firstUnknown->x,
                                      firstUnknown->y, firstUnknown->gid & kGidMask,
                                      unknown > 1 ? fmt::format(" (and {} more cells)", unknown - 1) : "",
                                      tilesetIdRanges(ctx.map)));
    json components = json::array();
    // Without a collider layer both lists are still empty here.
    for (auto& c : solidCellBoxes(ctx.scale, std::move(solid)))
        components.push_back(withLayerFields(props, c["type"], c["fields"]));
    for (auto& c : shapeColliders(ctx.scale, std::move(shapes)))
        components.push_back(withLayerFields(props, c["type"], c["fields"]));
    if (!components.empty()) e["components"] = std::move(components);
    json children = json::array();
    std::set<std::string> taken;
    // Runs after the pass, when each batch has its full list of cells.
    for (Batch& b : batches) children.push_back(rendererOf(ctx, l, alpha, props, b, taken));
    if (!children.empty()) e["children"] = std::move(children);
}

}  // namespace platform::tiled
