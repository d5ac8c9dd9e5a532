#pragma once
// What every part of the mapping from a map to a scene shares: the map, the game's data and
// rules, the scale from map pixels to world units, the names given to layers and objects, and
// the list of faults (one line each, with the place in the map).
#include "platform/tiled/MapNames.hpp"
#include "platform/tiled/TiledMap.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {
class AssetDatabase;
}

namespace platform::tiled {

struct MapRules;

// "layer 'Ground' (id 2)", "object 7 'Bonus'", "layer 'Things' (id 3): object 7 'Bonus'"
std::string describe(const Layer& l);
std::string describe(const TiledObject& o);
std::string describe(const Layer& l, const TiledObject& o);

inline nlohmann::json vec(double x, double y) { return nlohmann::json::array({x, y}); }

// Map pixels (y down) to world units (y up).
struct MapScale {
    double sx = 1, sy = 1;        // world units per map pixel
    double tileW = 1, tileH = 1;  // the map's grid in pixels
};

class MapContext {
public:
    MapContext(const TiledMap& map, AssetDatabase& assets, const MapRules& rules, std::vector<std::string>& errors)
        : map(map), assets(assets), rules(rules), errors_(errors) {}

    const TiledMap& map;
    AssetDatabase& assets;
    const MapRules& rules;
    MapScale scale;
    MapNames names;

    void fail(const Where& w, const std::string& what) { errors_.push_back(w.text + ": " + what); }
    // A picture the map names (relative to `folder`) -> the game's sprite name; empty, with a
    // fault naming `owner`, when there is none or it lies outside the game's pictures.
    std::string picture(const std::string& folder, const std::string& file, const Where& w, const std::string& owner);
    // A property's value as a field takes it, object references as scene paths. False with the reason.
    bool value(const Property& p, nlohmann::json& out, std::string& why);

private:
    std::vector<std::string>& errors_;
};

// " (the map's tilesets hold ids: 'ground' 1 to 48, 'deep' 49 to 56)", or " (the map has no tileset)": what a
// global tile id of no tileset could have been.
std::string tilesetIdRanges(const TiledMap& map);

// A layer's tint (the editor's colour) and opacity as a renderer's colour [r, g, b, a].
nlohmann::json layerTint(const std::string& editorTint, double alpha);

}  // namespace platform::tiled
