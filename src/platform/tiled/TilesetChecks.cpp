/*
 * Checks one parsed tileset and reports through ctx.fail each thing the game can't use, at the
 * place in the file where it was read. The tile size is tested first, then the set's own
 * properties, then each listed tile's properties and animation.
 */
#include "platform/tiled/TilesetChecks.hpp"

#include <fmt/format.h>

namespace platform::tiled {

void checkTileset(MapContext& ctx, const Tileset& t) {
    if (t.tileWidth <= 0 || t.tileHeight <= 0)
        ctx.fail(t.where, fmt::format("tileset '{}': tile width and height must be above 0", t.name));
    for (const Property& p : t.properties)
        ctx.fail(p.where, fmt::format("tileset '{}': property '{}' is not mapped (tilesets take no properties)", t.name,
                                      p.name));
    for (const auto& [id, tile] : t.tiles) {
        for (const Property& p : tile.properties)
            if (p.name != "solid" || p.type != "bool")
                ctx.fail(p.where, fmt::format("tileset '{}', tile {}: property '{}' is not mapped (tiles take solid, a "
                                              "bool: false keeps a tile of a collider layer out of its colliders)",
                                              t.name, id, p.name));
        if (!tile.animation.empty() && t.image.empty())
            ctx.fail(tile.where, fmt::format("tileset '{}', tile {}: animations of picture-collection tiles are not "
                                             "mapped (draw the frames on one sheet)",
                                             t.name, id));
        // Frame ids count from 0 within the set: with a tileCount of 4, ids 0 to 3 pass and 4 is
        // reported.
        for (const AnimationFrame& f : tile.animation)
            if (f.tileId < 0 || f.tileId >= t.tileCount || f.durationMs <= 0)
                ctx.fail(tile.where, fmt::format("tileset '{}', tile {}: animation frame of tile {} for {} ms: expected "
                                                 "a tile of the set and a duration above 0",
                                                 t.name, id, f.tileId, f.durationMs));
    }
}

}  // namespace platform::tiled
