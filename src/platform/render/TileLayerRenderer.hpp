#pragma once
// TileLayerRenderer: a grid of tiles cut from one picture, drawn as one batch.
// A level's tile layer holds one per tile sheet it uses instead of one object per
// cell. It draws in the sprite order like any SpriteRenderer (sortingOrder, then
// creation order); `sprite` and `color` are the sheet and its tint.
//
//   tileSize     pixels of one tile in the sheet
//   columns, margin, spacing   the sheet's grid: tiles per row, pixels around it and between tiles
//   cellSize     world units of one grid cell; cell (x, y) has its lower-left corner at
//                (x * w, -(y + 1) * h) from the object (rows count downwards, as drawn)
//   drawSize     world units of one drawn tile (larger tiles reach up and to the right)
//   offset       world units added to every tile
//   cells        x, y, tile for each cell: tile is the index in the sheet plus kFlipX,
//                kFlipY and kFlipDiagonal (the diagonal flip comes first)
//   animations   for each animated tile: tile, frame count, then per frame its tile and
//                milliseconds; the cycle runs on the scaled game clock
#include "platform/math/Vec.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// One tile to draw: the corners in world units (top-left, top-right, bottom-right,
// bottom-left), the source rectangle in sheet pixels, and for each corner which corner
// of the source it shows, as fractions of it (0, 0 the top-left, 1, 1 the bottom-right).
struct TileQuad {
    std::array<Vec2, 4> corner;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    std::array<Vec2, 4> source;
};

class TileLayerRenderer : public SpriteRenderer {
public:
    static constexpr int32_t kFlipX = 1 << 30;
    static constexpr int32_t kFlipY = 1 << 29;
    static constexpr int32_t kFlipDiagonal = 1 << 28;
    static constexpr int32_t kTileMask = kFlipDiagonal - 1;

    Vec2 tileSize{64, 64};
    int32_t columns = 1;
    int32_t margin = 0;
    int32_t spacing = 0;
    Vec2 cellSize{1, 1};
    Vec2 drawSize{1, 1};
    Vec2 offset{};
    std::vector<int32_t> cells;
    std::vector<int32_t> animations;

    const TileLayerRenderer* asTileLayer() const override { return this; }

    // The tiles at game time `seconds`, placed by the object's transform, that may meet the
    // world rectangle [lo, hi]; appended to `out`.
    void tiles(double seconds, Vec2 lo, Vec2 hi, std::vector<TileQuad>& out) const;
    // The tile shown for `tile` (its flags kept) at game time `seconds`.
    int32_t shownTile(int32_t tile, double seconds) const;
};

}  // namespace platform
