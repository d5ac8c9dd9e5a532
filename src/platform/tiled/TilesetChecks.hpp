#pragma once
// A tileset's faults that the game would otherwise meet only when it draws: tile sizes, the
// properties tilesets and tiles may take (tiles take `solid`), and tile animations.
#include "platform/tiled/MapContext.hpp"

namespace platform::tiled {

void checkTileset(MapContext& ctx, const Tileset& t);

}  // namespace platform::tiled
