#pragma once
// Turns a map into a scene entry list, as a scene file would hold it:
//  - a tile layer is an object with one TileLayerRenderer per tileset it uses; when
//    its name (or its `layer` property) is a name of the layer table, its solid cells
//    become BoxCollider2D boxes on that layer (rows merged first), and cells whose tile
//    has collision shapes drawn get those shapes instead;
//  - an object whose class names a template becomes an instance of it at the object's
//    centre; its `Component.field` properties override that field;
//  - polylines are routes (an object with one child per point); on a collider layer they
//    are edges too;
//  - image layers become pictures that scroll through the rules' parallax component.
// World units: one tile is one unit (the map property `unitsPerTile` says otherwise), y up,
// the map's top-left corner at (0, 0). What the game cannot show is refused by name.
#include "platform/tiled/TiledMap.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AssetDatabase;
}

namespace platform::tiled {

// What the game adds to the mapping.
struct MapRules {
    // Classes that become a plain object of this name (the start marker, say).
    std::map<std::string, std::string> markers;
    // The component that scrolls image layers: its object list and factor list fields.
    // Its factor is 1 - the editor's (the editor's 1 moves with the level, the game's 1 with the camera).
    std::string parallaxComponent, parallaxLayersField, parallaxFactorsField;
};

struct SceneMapping {
    nlohmann::json scene;
    // The map element behind each generated entry: JSON pointer in `scene` -> "FILE:LINE:COL: layer ..., object ...".
    std::vector<std::pair<std::string, std::string>> origins;
};

SceneMapping mapToScene(const TiledMap& map, AssetDatabase& assets, const MapRules& rules,
                        std::vector<std::string>& errors);

}  // namespace platform::tiled
