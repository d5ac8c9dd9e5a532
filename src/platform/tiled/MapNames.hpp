#pragma once
// The names a map's layers and objects take in the scene, given before anything is mapped so that
// an object reference anywhere in the map finds its object's path. Layers keep their tree; objects
// are scene roots whatever layer holds them, because templates refer to the level's own objects by
// paths from the scene's top ("/GameManager"). Names are made unique among their siblings.
#include "platform/tiled/TiledMap.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

namespace platform {
class AssetDatabase;
}

namespace platform::tiled {

struct MapRules;

class MapNames {
public:
    void nameAll(const TiledMap& map, AssetDatabase& assets, const MapRules& rules);

    // The scene name of a layer or an object of the map.
    const std::string& of(const Layer& l) const { return names_.at(&l); }
    const std::string& of(const TiledObject& o) const { return names_.at(&o); }
    // A layer's path from the scene's top ("Background/Hills").
    const std::string& pathOf(const Layer& l) const { return layerPaths_.at(&l); }
    // What an object reference becomes: the object's path, or for a route (a polyline without
    // a class) the list of its points' paths. False when the map has no object of that id.
    bool referenceTo(long long id, nlohmann::json& out) const;
    // A name for another scene root, unique among the roots named so far.
    std::string newRoot(const std::string& wanted) { return unique(roots_, wanted); }

    // `wanted`, else "wanted ID" (when an id is given), else "wanted 2", "wanted 3", ...
    static std::string unique(std::set<std::string>& taken, const std::string& wanted, int id = -1);

private:
    void nameLayer(const Layer& l, const std::string& parent, std::set<std::string>& siblings,
                   AssetDatabase& assets, const MapRules& rules);

    struct Named {
        std::string path;
        const TiledObject* object = nullptr;
    };
    std::map<const void*, std::string> names_;
    std::map<const Layer*, std::string> layerPaths_;
    std::map<int, Named> byId_;
    std::set<std::string> roots_;
};

}  // namespace platform::tiled
