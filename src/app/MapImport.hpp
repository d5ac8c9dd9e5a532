#pragma once
// What the game adds to the map importer: the classes that stand for the start
// marker, and the component that scrolls image layers. The game, `validate` and
// `import` install the same rules.
#include "platform/tiled/MapToScene.hpp"

namespace platform {
class AssetDatabase;
}

namespace app {

platform::tiled::MapRules gameMapRules();
void installGameMapImport(platform::AssetDatabase& assets);

}  // namespace app
