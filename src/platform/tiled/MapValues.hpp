#pragma once
// Custom property values and file names of a map, in the form scene data takes them.
#include "platform/tiled/TiledMap.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace platform {
class AssetDatabase;
}

namespace platform::tiled {

// "#AARRGGBB" or "#RRGGBB" (the editor's) -> "#rrggbbaa" / "#rrggbb" (the game's); empty when malformed.
std::string gameColor(std::string_view editorColor);

// A file the map names -> the game's name for it: "sprites/tiles/a.png" -> "tiles/a" (pictures),
// sounds/, templates/ and animations/ alike. Empty, with the reason in `why`, for a file
// outside those folders or missing.
std::string assetName(const AssetDatabase& assets, const std::string& file, std::string& why);

// A property's value as a field takes it. Object references go through `objectPath`
// (false: no such object). False with the reason in `why`.
using ObjectPathFn = std::function<bool(long long id, nlohmann::json& out)>;
bool propertyValue(const Property& p, const AssetDatabase& assets, const ObjectPathFn& objectPath,
                   nlohmann::json& out, std::string& why);

}  // namespace platform::tiled
