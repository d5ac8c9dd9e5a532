/*
 * Turns a tile layer's flat integer lists into quads ready to draw. tiles() walks the cells in
 * threes, places each by the object's transform, skips what misses the view where that is cheap to
 * tell, and asks shownTile() for the current animation frame. Both are const and work from the
 * time passed in, so the same time gives the same picture. Flip flags travel in the tile number's
 * high bits and are masked off before any sheet arithmetic.
 */
#include "platform/render/TileLayerRenderer.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

int32_t TileLayerRenderer::shownTile(int32_t tile, double seconds) const {
    const int32_t index = tile & kTileMask;
    // Records vary in length: two header numbers, then two per frame. A negative frame count is
    // read as 0, so the walk still moves on, and a record running past the end stops the search.
    for (std::size_t i = 0; i + 1 < animations.size();) {
        const int32_t frames = std::max(0, animations[i + 1]);
        const std::size_t end = i + 2 + 2 * static_cast<std::size_t>(frames);
        if (end > animations.size()) break;
        if (animations[i] == index && frames > 0) {
            int64_t total = 0;
            for (int32_t f = 0; f < frames; ++f) total += std::max(1, animations[i + 3 + 2 * f]);
            // Frames of 100 and 200 ms make a 300 ms cycle: at 1.0 s, 1000 % 300 = 100, less 100
            // is 0, not yet negative, so the second frame shows. Each frame counts for at least 1
            // ms, which keeps the divisor above zero.
            int64_t at = static_cast<int64_t>(std::floor(std::max(0.0, seconds) * 1000)) % total;
            for (int32_t f = 0; f < frames; ++f) {
                at -= std::max(1, animations[i + 3 + 2 * f]);
                // The flips come from the cell; flag bits in the frame's own number are dropped.
                if (at < 0) return (tile & ~kTileMask) | (animations[i + 2 + 2 * f] & kTileMask);
            }
        }
        i = end;
    }
    return tile;
}

void TileLayerRenderer::tiles(double seconds, Vec2 lo, Vec2 hi, std::vector<TileQuad>& out) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec2 origin = t.position().xy();
    const float rad = t.rotation() * 3.14159265358979f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    auto world = [&](Vec2 local) {
        const Vec2 p{local.x * scale.x, local.y * scale.y};
        return origin + Vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    };
    // Unturned layers (all of a level's) skip what lies outside the view cheaply.
    const bool cull = t.rotation() == 0 && scale.x > 0 && scale.y > 0;
    const int32_t cols = std::max(1, columns);
    for (std::size_t i = 0; i + 2 < cells.size(); i += 3) {
        const float x0 = static_cast<float>(cells[i]) * cellSize.x + offset.x;
        const float y0 = -static_cast<float>(cells[i + 1] + 1) * cellSize.y + offset.y;
        if (cull) {
            const Vec2 a = world({x0, y0}), b = world({x0 + drawSize.x, y0 + drawSize.y});
            // Comparing just two opposite corners works only because cull rules out turning and
            // mirroring. A tile that touches the view's edge is kept.
            if (b.x < lo.x || a.x > hi.x || b.y < lo.y || a.y > hi.y) continue;
        }
        const int32_t tile = animations.empty() ? cells[i + 2] : shownTile(cells[i + 2], seconds);
        const int32_t index = tile & kTileMask;
        TileQuad q;
        q.corner = {world({x0, y0 + drawSize.y}), world({x0 + drawSize.x, y0 + drawSize.y}),
                    world({x0 + drawSize.x, y0}), world({x0, y0})};
        q.sw = tileSize.x;
        q.sh = tileSize.y;
        // With 16-pixel tiles, 4 columns, margin 1 and spacing 2, index 6 is column 2, row 1: sx =
        // 1 + 2 * 18 = 37, sy = 19.
        q.sx = static_cast<float>(margin) + static_cast<float>(index % cols) * (tileSize.x + static_cast<float>(spacing));
        q.sy = static_cast<float>(margin) + static_cast<float>(index / cols) * (tileSize.y + static_cast<float>(spacing));
        static constexpr Vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vec2 u = kCorners[k];
            // This maps a drawn corner back to the sheet, so the flips are undone in reverse, the
            // diagonal last. With kFlipX and kFlipDiagonal, the top-left goes (0, 0), (1, 0), (0,
            // 1): the source's bottom-left.
            if (tile & kFlipX) u.x = 1 - u.x;
            if (tile & kFlipY) u.y = 1 - u.y;
            if (tile & kFlipDiagonal) std::swap(u.x, u.y);
            q.source[static_cast<std::size_t>(k)] = u;
        }
        out.push_back(q);
    }
}

}  // namespace platform

PLATFORM_REGISTER(TileLayerRenderer) {
    using platform::TileLayerRenderer;
    r.component<TileLayerRenderer>("TileLayerRenderer")
        .field("sprite", &TileLayerRenderer::sprite)
        .field("color", &TileLayerRenderer::color)
        .field("sortingOrder", &TileLayerRenderer::sortingOrder)
        .field("tileSize", &TileLayerRenderer::tileSize)
        .field("columns", &TileLayerRenderer::columns)
        .field("margin", &TileLayerRenderer::margin)
        .field("spacing", &TileLayerRenderer::spacing)
        .field("cellSize", &TileLayerRenderer::cellSize)
        .field("drawSize", &TileLayerRenderer::drawSize)
        .field("offset", &TileLayerRenderer::offset)
        .field("cells", &TileLayerRenderer::cells)
        .field("animations", &TileLayerRenderer::animations);
}
