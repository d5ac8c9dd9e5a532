/*
 * Builds the scene JSON in one walk over the map's layer tree. Layer entries nest as the groups
 * do, while the objects of object layers are lifted into a separate list that is appended after
 * the top layers. Beside the scene it records, for the generated entries, which map element each
 * came from. Faults go to the shared context and mostly do not stop the walk, so a returned scene
 * does not mean success: the caller has to look at the error list. The member lists fill up as the
 * walk goes, so one builder serves one run.
 */
#include "platform/tiled/MapToScene.hpp"

#include "platform/tiled/ImageLayerMapping.hpp"
#include "platform/tiled/LayerProperties.hpp"
#include "platform/tiled/MapContext.hpp"
#include "platform/tiled/ObjectMapping.hpp"
#include "platform/tiled/TileLayerMapping.hpp"
#include "platform/tiled/TilesetChecks.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace platform::tiled {
namespace {

using nlohmann::json;

// The map's layer tree as scene objects. Objects of object layers become scene roots after the
// layers (hoisted); layers with a parallax factor are gathered for the rules' parallax component.
class SceneBuilder {
public:
    SceneBuilder(const TiledMap& map, AssetDatabase& assets, const MapRules& rules, std::vector<std::string>& errors)
        : ctx_(map, assets, rules, errors) {}

    // The order matters: the map properties give the units the scale is made of, and both the
    // scale and the names must be ready before the first layer entry is built.
    SceneMapping run() {
        SceneMapping out;
        const TiledMap& map = ctx_.map;
        if (map.orientation != "orthogonal") {
            ctx_.fail(map.where, fmt::format("map orientation '{}' is not supported: the game's levels are orthogonal",
                                             map.orientation));
            return out;
        }
        // Both sizes are divisors in the scale below.
        if (map.tileWidth <= 0 || map.tileHeight <= 0) {
            ctx_.fail(map.where, "the map's tile width and height must be above 0");
            return out;
        }
        double unitsPerTile = 1;
        std::string sceneName = std::filesystem::path(map.file).stem().string();
        readMapProperties(unitsPerTile, sceneName);
        // With 16-pixel tiles and one unit per tile a pixel is 1/16 = 0.0625 units, so an offset
        // of 32 pixels becomes 2 units.
        ctx_.scale = {unitsPerTile / map.tileWidth, unitsPerTile / map.tileHeight, static_cast<double>(map.tileWidth),
                      static_cast<double>(map.tileHeight)};
        for (const auto& t : map.tilesets) checkTileset(ctx_, *t);

        ctx_.names.nameAll(map, ctx_.assets, ctx_.rules);
        json objects = json::array();
        // Points into the local result, so origins can be recorded only while this method runs.
        origins_ = &out.origins;
        // Hoisted objects are numbered from here: with 3 top layers the first becomes
        // `/objects/3`, the second `/objects/4`. Their pointers are written during the walk,
        // before the objects are in the array, so nothing may be put between the layers and the
        // hoisted list.
        hoistBase_ = map.layers.size();
        // A layer with faults still yields an entry, which keeps index i true to the pointer.
        for (std::size_t i = 0; i < map.layers.size(); ++i)
            objects.push_back(layerEntry(map.layers[i], fmt::format("/objects/{}", i), {}));
        for (auto& o : hoisted_) objects.push_back(std::move(o));
        // Goes last so that it shifts none of the recorded pointers.
        if (!parallaxPaths_.empty()) addParallax(objects);
        out.scene = {{"name", sceneName}, {"objects", std::move(objects)}};
        return out;
    }

private:
    // What a layer takes from the groups around it.
    struct Inherited {
        double opacity = 1, parallax = 1;
        double offsetX = 0, offsetY = 0;  // world units
        bool visible = true;
    };

    // A known name with a wrong type or value falls through to the fault as well: `unitsPerTile`
    // of 0 is reported and the default of 1 stays.
    void readMapProperties(double& unitsPerTile, std::string& sceneName) {
        for (const Property& p : ctx_.map.properties) {
            if (p.name == "unitsPerTile" && p.value.is_number() && p.value.get<double>() > 0)
                unitsPerTile = p.value.get<double>();
            else if (p.name == "name" && p.value.is_string() && !p.value.get<std::string>().empty())
                sceneName = p.value.get<std::string>();
            else
                ctx_.fail(p.where, fmt::format("map property '{}' ({}) is not mapped (the map takes unitsPerTile, a "
                                               "number above 0, and name, the scene's name)",
                                               p.name, p.type));
        }
    }

    // One root object scrolls the gathered layers. The two arrays run in parallel: a path and its
    // factor share an index, so they must be filled together. A game without such a component gets
    // one fault for the map, not one per layer.
    void addParallax(json& objects) {
        const MapRules& rules = ctx_.rules;
        if (rules.parallaxComponent.empty()) {
            ctx_.fail(ctx_.map.where, "layers with a parallax factor need a parallax component, and this game has none");
            return;
        }
        json fields;
        fields[rules.parallaxLayersField] = parallaxPaths_;
        fields[rules.parallaxFactorsField] = parallaxFactors_;
        objects.push_back({{"name", ctx_.names.newRoot("Parallax")},
                           {"components", json::array({{{"type", rules.parallaxComponent}, {"fields", fields}}})}});
    }

    void origin(const std::string& pointer, const Where& w, const std::string& what) {
        origins_->push_back({pointer, w.text + ": " + what});
    }

    // Two sets of values run side by side. The entry takes the layer's own offset and visibility,
    // because it sits inside its group's entry; `here` holds the sums and products from the root
    // down, for what cannot lean on that nesting. At 1/16 unit per pixel, a layer offset by 16
    // pixels in a group offset by 32 is written at x = 1, but its hoisted objects are moved by 3.
    // The y offsets change sign because the map's y runs down.
    json layerEntry(const Layer& l, const std::string& ptr, const Inherited& up) {
        const double sx = ctx_.scale.sx, sy = ctx_.scale.sy;
        origin(ptr, l.where, describe(l));
        const double alpha = up.opacity * l.opacity;
        const double px = up.parallax * l.parallaxX;
        const Inherited here{alpha, px, up.offsetX + l.offsetX * sx, up.offsetY - l.offsetY * sy, up.visible && l.visible};
        json e = {{"name", ctx_.names.of(l)}};
        if (l.offsetX != 0 || l.offsetY != 0) e["position"] = vec(l.offsetX * sx, -l.offsetY * sy);
        if (!l.visible) e["active"] = false;
        if (!l.className.empty())
            ctx_.fail(l.where, fmt::format("{}: layer class '{}' is not mapped (layers take properties)", describe(l),
                                           l.className));
        if (l.parallaxY != 1)
            ctx_.fail(l.where, fmt::format("{}: a vertical parallax factor ({}) is not mapped: backgrounds scroll "
                                           "sideways only",
                                           describe(l), l.parallaxY));
        // A group is not listed itself, as its factor is already multiplied into its children's. A
        // group of 0.5 around a layer of 0.5 gives px = 0.25, stored as 0.75.
        if (px != 1 && l.kind != LayerKind::Group) {
            if (l.kind == LayerKind::Objects)
                ctx_.fail(l.where, fmt::format("{}: object layers cannot scroll with a parallax factor ({})", describe(l), px));
            parallaxPaths_.push_back(ctx_.names.pathOf(l));
            parallaxFactors_.push_back(1 - px);
        }
        switch (l.kind) {
            case LayerKind::Group: {
                json children = json::array();
                for (std::size_t i = 0; i < l.children.size(); ++i)
                    children.push_back(layerEntry(l.children[i], fmt::format("{}/children/{}", ptr, i), here));
                e["children"] = std::move(children);
                break;
            }
            case LayerKind::Tiles: mapTileLayer(ctx_, l, alpha, e); break;
            // Adds nothing to this entry, which stays in the tree as a plain object.
            case LayerKind::Objects: objectLayer(l, here); break;
            case LayerKind::Image: mapImageLayer(ctx_, l, alpha, e); break;
        }
        return e;
    }

    void objectLayer(const Layer& l, const Inherited& at) {
        const std::string colliders = colliderLayer(ctx_, l);
        for (const Property& p : l.properties)
            if (p.name != "layer")
                ctx_.fail(p.where, fmt::format("{}: property '{}' is not mapped (object layers take layer)", describe(l),
                                               p.name));
        for (const TiledObject& o : l.objects) {
            std::vector<PropertyPlace> places;
            json entry = mapObject(ctx_, l, o, colliders, places);
            // A refused object is skipped before a pointer is made for it, so the numbering has no
            // gap.
            if (entry.is_null()) continue;
            auto& pos = entry["position"];
            // The object was placed relative to its layer. As a scene root it has no parent to
            // move it, so the offsets of the layer and its groups are added here; a depth in the
            // third place is left alone.
            pos[0] = pos[0].get<double>() + at.offsetX;
            pos[1] = pos[1].get<double>() + at.offsetY;
            // Hidden groups count too, for the same reason. A visible layer leaves the object's
            // own setting as it is.
            if (!at.visible) entry["active"] = false;
            // Must be computed before the push below, while the list's size is still this object's
            // index.
            const std::string pointer = fmt::format("/objects/{}", hoistBase_ + hoisted_.size());
            origin(pointer, o.where, describe(l, o));
            // A fault the scene check finds in an override points at the property that set it.
            for (const PropertyPlace& p : places)
                origin(pointer + p.pointer, p.property->where,
                       fmt::format("{}: property '{}'{}", describe(l, o), p.property->name,
                                   p.member.empty() ? "" : fmt::format(", member '{}'", p.member)));
            hoisted_.push_back(std::move(entry));
        }
    }

    MapContext ctx_;
    std::vector<std::pair<std::string, std::string>>* origins_ = nullptr;
    json hoisted_ = json::array();  // the objects of object layers, scene roots after the layers
    std::size_t hoistBase_ = 0;
    json parallaxPaths_ = json::array();
    json parallaxFactors_ = json::array();
};

}  // namespace

SceneMapping mapToScene(const TiledMap& map, AssetDatabase& assets, const MapRules& rules,
                        std::vector<std::string>& errors) {
    return SceneBuilder(map, assets, rules, errors).run();
}

}  // namespace platform::tiled
