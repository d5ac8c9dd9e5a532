/*
 * Fills the map importer's rules with this game's own names, one marker class and one parallax
 * component with two of its fields, and installs an importer with those rules on an asset
 * database.
 */
#include "app/MapImport.hpp"

#include "level/GameManager.hpp"
#include "platform/tiled/MapImporter.hpp"

namespace app {

platform::tiled::MapRules gameMapRules() {
    platform::tiled::MapRules rules;
    rules.markers["PlayerStart"] = std::string(game::GameManager::kStartMarker);
    rules.parallaxComponent = "Parallaxe";
    rules.parallaxLayersField = "Camadas";
    rules.parallaxFactorsField = "multiplicadores";
    return rules;
}

void installGameMapImport(platform::AssetDatabase& assets) { platform::tiled::installMapImport(assets, gameMapRules()); }

}  // namespace app
