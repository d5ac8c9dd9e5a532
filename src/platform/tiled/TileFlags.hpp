#pragma once
// The editor's flip bits of a global tile id as the tile renderer's cell flags.
#include "platform/render/TileLayerRenderer.hpp"
#include "platform/tiled/TiledMap.hpp"

namespace platform::tiled {

inline int32_t encodeFlips(uint32_t gid) {
    return (gid & kFlipH ? TileLayerRenderer::kFlipX : 0) | (gid & kFlipV ? TileLayerRenderer::kFlipY : 0) |
           (gid & kFlipD ? TileLayerRenderer::kFlipDiagonal : 0);
}

}  // namespace platform::tiled
