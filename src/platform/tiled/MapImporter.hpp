#pragma once
// The one door through which maps become scenes, for the game, `validate` and
// `import` alike: reads the map and its files, maps it, and explains the scene
// checks' findings in the map's own terms (file, line and column or JSON pointer,
// layer, object, property).
#include "platform/tiled/MapReader.hpp"
#include "platform/tiled/MapToScene.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class AssetDatabase;
}

namespace platform::tiled {

// True for the map file names the importer reads (.tmx, .tmj).
bool isMapFile(const std::string& path);

// The scene of a map, before the scene checks, with one line per fault in `errors` (the scene
// then leaves out what they are about); null when the map itself cannot be read.
std::optional<SceneMapping> importMap(const std::string& path, AssetDatabase& assets, const MapRules& rules,
                                      std::vector<std::string>& errors, MapReader::FileSource files = {});

// Rewrites a scene check's line about `label` ("LABEL: /objects/2/children/5/overrides/...: ...")
// to name the map element behind it; false when the line names no element of the map.
bool explainInMapTerms(const SceneMapping& mapping, const std::string& label, std::string& line);

// Makes the asset database read maps wherever a scene file is named (the build list, `validate`).
void installMapImport(AssetDatabase& assets, MapRules rules);

}  // namespace platform::tiled
