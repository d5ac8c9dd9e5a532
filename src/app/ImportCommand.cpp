#include "app/ImportCommand.hpp"

#include "app/FileWrite.hpp"
#include "app/MapImport.hpp"
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/tiled/MapImporter.hpp"

#include <algorithm>
#include <cstdio>

namespace app {
using namespace platform;

namespace {
// Objects one key a line, arrays of plain values on one line: a tile layer's cells stay readable.
void writeScene(const nlohmann::json& j, int depth, std::string& out) {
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

int runImportCommand(const std::string& buildList, const std::string& assetsFolder, const std::string& map,
                     const std::string& out) {
    Registry registry;
    registerComponents(registry);
    AssetDatabase assets(registry);
    assets.addFallbackRoot(assetsFolder);
    std::vector<std::string> errors;
    if (!assets.loadBuildList(buildList, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 2;
    }
    installGameMapImport(assets);
    if (!tiled::isMapFile(map)) {
        std::printf("%s: expected a map file (.tmx or .tmj)\n", map.c_str());
        return 2;
    }
    // Checked the way the game loads it, then mapped once more for the text written.
    if (!assets.loadScene(map, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    auto mapping = tiled::importMap(map, assets, gameMapRules(), errors);
    if (!mapping || !errors.empty()) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    std::string text;
    writeScene(mapping->scene, 0, text);
    text += "\n";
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
