/*
 * Walks the layer tree once, giving names to layers and objects and indexing objects by id, after
 * which lookups only read the tables. Layers and objects are keyed by address, so the map must
 * stay in place and unchanged while the names are in use.
 */
#include "platform/tiled/MapNames.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/tiled/MapToScene.hpp"

#include <fmt/format.h>

namespace platform::tiled {

std::string MapNames::unique(std::set<std::string>& taken, const std::string& wanted, int id) {
    // With id 7 and "Coin" taken, the next tries are "Coin 7", then "Coin 3", "Coin 4" and so on;
    // without an id they start at "Coin 2".
    std::string name = wanted;
    for (int n = 2; taken.count(name); ++n)
        name = id >= 0 && n == 2 ? fmt::format("{} {}", wanted, id) : fmt::format("{} {}", wanted, n);
    taken.insert(name);
    return name;
}

void MapNames::nameAll(const TiledMap& map, AssetDatabase& assets, const MapRules& rules) {
    for (const Layer& l : map.layers) nameLayer(l, "", roots_, assets, rules);
}

void MapNames::nameLayer(const Layer& l, const std::string& parent, std::set<std::string>& siblings,
                         AssetDatabase& assets, const MapRules& rules) {
    const std::string name = unique(siblings, l.name.empty() ? fmt::format("Layer {}", l.id) : l.name, l.id);
    const std::string path = parent.empty() ? name : parent + "/" + name;
    names_[&l] = name;
    // Nested layers need to differ only from their siblings, whereas objects below draw on the
    // root names, which top-level layers share.
    std::set<std::string> children;
    for (const Layer& c : l.children) nameLayer(c, path, children, assets, rules);
    for (const TiledObject& o : l.objects) {
        std::string wanted = o.name;
        // An instance the map leaves unnamed keeps its template's name, which the template's
        // own paths (and the level's) may use.
        if (wanted.empty() && !o.className.empty() && assets.hasTemplate(o.className)) {
            std::vector<std::string> ignored;
            if (const TemplateAsset* t = assets.findTemplate(o.className, ignored)) wanted = t->root.name;
        }
        if (wanted.empty()) wanted = fmt::format("{} {}", o.className.empty() ? "Object" : o.className, o.id);
        // A marker class dictates the name, overriding even one written in the map.
        if (auto m = rules.markers.find(o.className); m != rules.markers.end()) wanted = m->second;
        const std::string n = unique(roots_, wanted, o.id);
        names_[&o] = n;
        // Objects with id 0 get a name but cannot be the target of a reference.
        if (o.id != 0) byId_[o.id] = {n, &o};
    }
    layerPaths_[&l] = path;
}

bool MapNames::referenceTo(long long id, nlohmann::json& out) const {
    auto it = byId_.find(static_cast<int>(id));
    if (it == byId_.end()) return false;
    const TiledObject& o = *it->second.object;
    // A three-point route named "Path" becomes ["Path/Point 0", "Path/Point 1", "Path/Point 2"],
    // so the objects made for its points must carry these names.
    if (o.shape == ObjectShape::Polyline && o.className.empty()) {
        out = nlohmann::json::array();
        for (std::size_t i = 0; i < o.points.size(); ++i) out.push_back(fmt::format("{}/Point {}", it->second.path, i));
    } else {
        out = it->second.path;
    }
    return true;
}

}  // namespace platform::tiled
