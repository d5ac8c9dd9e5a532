/*
 * Two command-line jobs that work on one opened asset database: the first writes the level
 * editor's project and object types, the second writes a map out as a scene file. Each fills a
 * Registry with the component types, opens the assets with the game's map rules installed, and
 * only then touches templates or maps. Messages and faults go to standard output, and the return
 * value is the exit code.
 */
#include "app/ImportCommand.hpp"

#include "app/FileWrite.hpp"
#include "app/MapImport.hpp"
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/tiled/EditorTypes.hpp"
#include "platform/tiled/MapImporter.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace app {
using namespace platform;

namespace {
// Objects one key a line, arrays of plain values on one line: a tile layer's cells stay readable.
void writeScene(const nlohmann::json& j, int depth, std::string& out) {
    // Members are indented one level deeper than the bracket that closes them: at depth 1, pad is
    // four spaces and close is two.
    const std::string pad(static_cast<std::size_t>(depth + 1) * 2, ' '), close(static_cast<std::size_t>(depth) * 2, ' ');
    if (j.is_object() && !j.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            out += pad + nlohmann::json(it.key()).dump() + ": ";
            writeScene(it.value(), depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += close + "}";
        return;
    }
    // An array is flat when its elements are plain values or empty containers, so [1, 2, []] stays
    // on one line while [1, [2]] is broken up. An empty array counts as flat, since none_of is
    // true over nothing; it and an empty object end in the dump() below as [] and {}.
    const bool flat = j.is_array() && std::none_of(j.begin(), j.end(), [](const nlohmann::json& e) {
        return e.is_structured() && !e.empty();
    });
    if (j.is_array() && !flat) {
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += pad;
            writeScene(j[i], depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += close + "]";
        return;
    }
    out += j.dump();
}
}  // namespace

namespace {
// The game's data as the game reads it: the build list's folder, then the assets folder.
bool openAssets(AssetDatabase& assets, const std::string& buildList, const std::string& assetsFolder) {
    assets.addFallbackRoot(assetsFolder);
    std::vector<std::string> errors;
    if (!assets.loadBuildList(buildList, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return false;
    }
    installGameMapImport(assets);
    return true;
}
}  // namespace

int runTiledTypesCommand(const std::string& buildList, const std::string& assetsFolder, const std::string& folder) {
    Registry registry;
    registerComponents(registry);
    AssetDatabase assets(registry);
    if (!openAssets(assets, buildList, assetsFolder)) return 2;
    std::vector<std::string> markers;
    // Only the class names are passed on; the marker names they map to matter to the importer, not
    // to the editor's types.
    for (const auto& [cls, name] : gameMapRules().markers) markers.push_back(cls);
    const tiled::EditorTypes types = tiled::editorTypes(assets, markers);
    const std::string out = folder.empty() ? (std::filesystem::path(assetsFolder) / "maps").string() : folder;
    // The pairs hold pointers into `types`, so neither JSON tree is copied. The files are written
    // one after the other: if the second fails, the first is already there.
    for (const auto& [file, j] : {std::pair{"platformer.tiled-project", &types.project},
                                  std::pair{"objecttypes.json", &types.objectTypes}}) {
        const std::string path = (std::filesystem::path(out) / file).string();
        if (!writeFileWhole(path, j->dump(1) + "\n")) {
            std::printf("%s: cannot write the file\n", path.c_str());
            return 2;
        }
        std::printf("%s: written\n", path.c_str());
    }
    return 0;
}

int runImportCommand(const std::string& buildList, const std::string& assetsFolder, const std::string& map,
                     const std::string& out) {
    Registry registry;
    registerComponents(registry);
    AssetDatabase assets(registry);
    if (!openAssets(assets, buildList, assetsFolder)) return 2;
    std::vector<std::string> errors;
    if (!tiled::isMapFile(map)) {
        std::printf("%s: expected a map file (.tmx or .tmj)\n", map.c_str());
        return 2;
    }
    // Checked the way the game loads it, then mapped once more for the text written.
    if (!assets.loadScene(map, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    // The list that loadScene was given is used again, so anything left in it stops the command
    // here too, even when a mapping came back.
    auto mapping = tiled::importMap(map, assets, gameMapRules(), errors);
    if (!mapping || !errors.empty()) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    std::string text;
    writeScene(mapping->scene, 0, text);
    text += "\n";
    // With no output file the scene text is itself the standard output, so no "written" line may
    // follow it and spoil the JSON for a reader.
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!writeFileWhole(out, text)) {
        std::printf("%s: cannot write the scene\n", out.c_str());
        return 2;
    }
    std::printf("%s: written from %s\n", out.c_str(), map.c_str());
    return 0;
}

}  // namespace app
