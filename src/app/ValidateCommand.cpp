/*
 * Checks game data without playing it and turns the outcome into an exit code. One asset database,
 * set up from the build list, serves the whole run. Either everything is validated or just the
 * named files, each routed by its format. Findings gather in a single error list, printed at the
 * end, so one bad file doesn't stop the rest.
 */
#include "app/ValidateCommand.hpp"

#include "app/MapImport.hpp"
#include "app/registerComponents.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "localization/LanguageEnum.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/loc/LocalizationKey.hpp"
#include "platform/loc/LocalizationTable.hpp"
#include "platform/reflect/Registry.hpp"

#include <cstdio>
#include <filesystem>

namespace app {
using namespace platform;

int runValidateCommand(const std::string& buildList, const std::string& assetsFolder,
                       const std::vector<std::string>& files) {
    Registry registry;
    registerComponents(registry);
    // Found the way the game finds it: beside the build list, then the assets folder.
    AssetDatabase assets(registry);
    assets.addFallbackRoot(assetsFolder);
    std::vector<std::string> errors;
    // Nothing can be checked without the build list, so this ends the run: 1 if there are messages
    // to print, 2 if it failed without any.
    if (!assets.loadBuildList(buildList, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return errors.empty() ? 2 : 1;
    }
    installGameMapImport(assets);
    if (files.empty()) {
        // This assignment replaces the list, so it has to come before the table errors are
        // appended.
        errors = assets.validateAll();
        // The tables too, with the game's seven languages (the scenes' keys were checked above).
        const auto folder = std::filesystem::path(assets.root()) / kLocalizationFolder;
        for (auto& e : checkLocalizationTables(folder.string(), game::languageNameList())) errors.push_back(std::move(e));
    } else {
        for (const auto& f : files) {
            if (assets.readsSceneFormat(f)) {
                (void)assets.loadScene(f, errors);
                continue;
            }
            if (std::filesystem::path(f).extension() == ".csv") {
                (void)LocalizationTable::readFile(f, game::languageNameList(), errors);
                continue;
            }
            auto j = readJsonFile(f, errors);
            if (!j) continue;
            if (j->is_object() && j->contains("object")) {
                // A template: checked by name from its own folder.
                const auto p = std::filesystem::path(f);
                // The root is two levels above the file: for `levels/templates/Foo.json` it is
                // `levels`, and the name looked up is `Foo`. The main database's roots follow as
                // fallbacks.
                AssetDatabase local(registry, (p.parent_path().parent_path()).string());
                for (const auto& r : assets.roots()) local.addFallbackRoot(r);
                local.layers() = assets.layers();
                local.findTemplate(p.stem().string(), errors);
            } else {
                assets.buildScene(*j, f, errors);
            }
        }
    }
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    if (errors.empty()) std::printf("clean\n");
    return errors.empty() ? 0 : 1;
}

}  // namespace app
