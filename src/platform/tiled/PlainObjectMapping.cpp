/*
 * Turns one map object that has no class into scene JSON. mapPlainObject picks the case from the
 * object's shape and the collider layer's name, then hands an array of components to a helper,
 * which appends one component or reports a fault and returns false. That false becomes a null
 * return, which tells the caller that the object was refused. An object that fits neither case
 * passes through without components.
 */
#include "platform/tiled/PlainObjectMapping.hpp"

#include "platform/tiled/TileFlags.hpp"
#include "platform/tiled/TileLayerMapping.hpp"

#include <fmt/format.h>

namespace platform::tiled {

using nlohmann::json;

namespace {

// A tile object's picture: a renderer drawing its one tile, centred on the object. False when
// its tile belongs to no tileset.
bool tilePicture(MapContext& ctx, const TiledObject& o, const std::string& who, json& components) {
    const MapScale& s = ctx.scale;
    int local = 0;
    const Tileset* t = nullptr;
    // A templated object's id counts from the template's own tileset, so it is resolved there
    // first: id 5 with firstGid 1 is local tile 4. An id below firstGid would give a negative
    // index, so it goes to the map's lookup.
    if (o.templateTileset && (o.gid & kGidMask) >= static_cast<uint32_t>(o.templateTileset->firstGid)) {
        t = o.templateTileset.get();
        local = static_cast<int>((o.gid & kGidMask) - static_cast<uint32_t>(t->firstGid));
    } else {
        t = ctx.map.tilesetFor(o.gid, &local);
    }
    if (!t) {
        ctx.fail(o.where, fmt::format("{}: tile id {} of no tileset{}", who, o.gid & kGidMask, tilesetIdRanges(ctx.map)));
        return false;
    }
    // Set for a picture collection, where the tile has a picture of its own; null for a sheet,
    // where `local` picks the tile out of the shared image.
    const TileInfo* tile = t->image.empty() ? t->tile(local) : nullptr;
    const std::string owner = fmt::format("{}: tileset '{}'", who, t->name);
    const std::string pic =
        tile ? ctx.picture(t->folder, tile->image, tile->where, owner) : ctx.picture(t->folder, t->image, t->where, owner);
    const double tw = tile ? tile->imageWidth : t->tileWidth, th = tile ? tile->imageHeight : t->tileHeight;
    // An object without a size is drawn at the tile's own size.
    const double w = o.width > 0 ? o.width : tw, h = o.height > 0 ? o.height : th;
    json fields = {{"sprite", pic},
                   {"tileSize", vec(tw, th)},
                   {"cellSize", vec(w * s.sx, h * s.sy)},
                   {"drawSize", vec(w * s.sx, h * s.sy)},
                   {"offset", vec(-w / 2 * s.sx, h / 2 * s.sy)},  // the one cell (0, -1) centred on the object
                   {"cells", json::array({0, -1, (tile ? 0 : local) | encodeFlips(o.gid)})}};
    if (!tile) addSheetGrid(*t, fields);
    components.push_back({{"type", "TileLayerRenderer"}, {"fields", std::move(fields)}});
    return true;
}

// A rectangle or circle on a collider layer as its collider. False for any other shape.
bool shapeCollider(MapContext& ctx, const TiledObject& o, const std::string& who, json& components) {
    const MapScale& s = ctx.scale;
    if (o.shape == ObjectShape::Rectangle && o.width > 0 && o.height > 0) {
        components.push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", vec(o.width * s.sx, o.height * s.sy)}}}});
    } else if (o.shape == ObjectShape::Ellipse && o.width == o.height && o.width > 0) {
        // Width equals height here, so the radius is scaled by sx alone.
        components.push_back({{"type", "CircleCollider2D"}, {"fields", {{"radius", o.width / 2 * s.sx}}}});
    } else {
        ctx.fail(o.where,
                 fmt::format("{}: on a collider layer, only rectangles, circles and polylines are mapped to colliders", who));
        return false;
    }
    return true;
}

}  // namespace

json mapPlainObject(MapContext& ctx, const Layer& l, const TiledObject& o, const std::string& colliders, json& e) {
    const std::string who = describe(l, o);
    for (const Property& p : o.properties)
        ctx.fail(p.where, fmt::format("{}: property '{}' is not mapped (an object without a class takes none; give it "
                                      "a template's name as its class)",
                                      who, p.name));
    json components = json::array();
    // The tile case comes first, so a tile object on a collider layer becomes a picture and gets
    // neither the layer nor a collider.
    if (o.shape == ObjectShape::Tile) {
        if (!tilePicture(ctx, o, who, components)) return nullptr;
    } else if (!colliders.empty()) {
        // Written before the shape is checked, so `e` may already be changed when null is
        // returned.
        e["layer"] = colliders;
        if (!shapeCollider(ctx, o, who, components)) return nullptr;
    }
    if (!components.empty()) e["components"] = std::move(components);
    return e;
}

}  // namespace platform::tiled
