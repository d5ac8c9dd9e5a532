#pragma once
// `platformer import MAP.tmx|MAP.tmj [--out FILE]`: turns a level editor's map into a
// scene file. The map is checked as the game would load it (every fault one line,
// nothing written then); the scene goes to FILE, or to the standard output.
// Exit 0 when written, 1 with faults, 2 when the build list or the output fails.
#include <string>

namespace app {

int runImportCommand(const std::string& buildList, const std::string& assetsFolder, const std::string& map,
                     const std::string& out);

// `platformer tiled-types [--out FOLDER]`: writes the level editor's project file
// (platformer.tiled-project) and its object types (objecttypes.json) into FOLDER (default
// assets/maps), generated from the templates and the registry. Exit 0 when written, 2 otherwise.
int runTiledTypesCommand(const std::string& buildList, const std::string& assetsFolder, const std::string& folder);

}  // namespace app
