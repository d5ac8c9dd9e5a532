/*
 * Builds collider components for the tiles of a layer. collidesAsCell sorts a tile into one of two
 * paths: whole cells go to solidCellBoxes as grid cells, while drawn shapes are first placed in
 * layer pixels by cellShapes and then converted by shapeColliders. Both paths merge neighbours
 * before they scale to world units, and both negate y, because layer pixels run down and world
 * offsets run up.
 */
#include "platform/tiled/TileColliders.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform::tiled {

bool collidesAsCell(const TiledMap& map, const Tileset& t, const TileInfo& tile) {
    if (tile.shapes.empty()) return true;
    if (tile.shapes.size() != 1) return false;
    const TiledObject& s = tile.shapes[0];
    // A rectangle that fills its tile is treated as a plain cell, so it can merge with its
    // neighbours. The comparisons are exact; a rectangle that is off by a fraction takes the path
    // for drawn shapes.
    return s.shape == ObjectShape::Rectangle && s.rotation == 0 && s.x == 0 && s.y == 0 && s.width == t.tileWidth &&
           s.height == t.tileHeight && t.tileWidth == map.tileWidth && t.tileHeight == map.tileHeight;
}

void cellShapes(MapContext& ctx, const Layer& l, const Tileset& t, const TileInfo& tile, const Cell& c,
                std::vector<TileShape>& out) {
    const double tw = t.tileWidth, th = t.tileHeight;
    // The tile's top-left corner in layer pixels: tiles sit on the bottom-left of their cell.
    const double left = c.x * ctx.scale.tileW + t.offsetX, top = (c.y + 1.0) * ctx.scale.tileH - th + t.offsetY;
    for (const TiledObject& s : tile.shapes) {
        const std::string owner =
            fmt::format("{}: tileset '{}', tile {}: collision shape {}", describe(l), t.name, tile.id, s.id);
        if (s.rotation != 0 || (s.shape != ObjectShape::Rectangle && s.shape != ObjectShape::Ellipse)) {
            ctx.fail(s.where, owner + ": only unturned rectangles and circles are mapped to colliders");
            // A refused shape is skipped by itself; the tile's other shapes still collide.
            continue;
        }
        if (s.shape == ObjectShape::Ellipse && s.width != s.height) {
            ctx.fail(s.where, owner + ": an ellipse that is not a circle is not mapped to a collider");
            continue;
        }
        if (!(s.width > 0 && s.height > 0)) {
            ctx.fail(s.where, owner + ": a collision shape needs a width and a height above 0");
            continue;
        }
        double x = s.x, y = s.y, w = s.width, h = s.height;
        // The diagonal flip must come before the other two, which mirror the already swapped box.
        // In a 16 pixel tile, a shape at (2, 0) sized 4 by 10 becomes (0, 2) sized 10 by 4, and a
        // horizontal flip then moves x to 16 - 0 - 10 = 6.
        if (c.gid & kFlipD) {
            std::swap(x, y);
            std::swap(w, h);
        }
        if (c.gid & kFlipH) x = tw - x - w;
        if (c.gid & kFlipV) y = th - y - h;
        out.push_back({s.shape == ObjectShape::Ellipse, left + x, top + y, w, h});
    }
}

nlohmann::json solidCellBoxes(const MapScale& scale, std::vector<GridCell> cells) {
    const double tw = scale.tileW, th = scale.tileH, sx = scale.sx, sy = scale.sy;
    nlohmann::json out = nlohmann::json::array();
    for (const CellBox& b : mergeCells(std::move(cells)))
        out.push_back({{"type", "BoxCollider2D"},
                       {"fields",
                        {{"size", vec(b.width * tw * sx, b.height * th * sy)},
                         {"offset", vec((b.x + b.width / 2.0) * tw * sx, -(b.y + b.height / 2.0) * th * sy)}}}});
    return out;
}

nlohmann::json shapeColliders(const MapScale& scale, std::vector<TileShape> shapes) {
    // Puts rectangles of one top and height next to each other from left to right, so the loop
    // below need only look at the last merged one. Circles sort behind the rectangles and are
    // never merged.
    std::sort(shapes.begin(), shapes.end(), [](const TileShape& a, const TileShape& b) {
        return std::tie(a.circle, a.top, a.height, a.left) < std::tie(b.circle, b.top, b.height, b.left);
    });
    std::vector<TileShape> merged;
    for (const TileShape& s : shapes) {
        TileShape* last = merged.empty() ? nullptr : &merged.back();
        // Extends the last box when the next one starts where it ends, within a small tolerance
        // for rounding: 0 to 16 and 16 to 32 become one box 32 wide.
        if (last && !s.circle && !last->circle && last->top == s.top && last->height == s.height &&
            std::abs(last->left + last->width - s.left) < 1e-6)
            last->width = s.left + s.width - last->left;
        else
            merged.push_back(s);
    }
    nlohmann::json out = nlohmann::json::array();
    for (const TileShape& s : merged) {
        const nlohmann::json centre = vec((s.left + s.width / 2) * scale.sx, -(s.top + s.height / 2) * scale.sy);
        if (s.circle)
            out.push_back(
                {{"type", "CircleCollider2D"}, {"fields", {{"radius", s.width / 2 * scale.sx}, {"offset", centre}}}});
        else
            out.push_back({{"type", "BoxCollider2D"},
                           {"fields", {{"size", vec(s.width * scale.sx, s.height * scale.sy)}, {"offset", centre}}}});
    }
    return out;
}

}  // namespace platform::tiled
