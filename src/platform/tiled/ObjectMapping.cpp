/*
 * Turns one map object into one scene entry. Name, position, turn and visibility are written
 * first, then the first matching branch takes over, so their order is a rule: shape is tested
 * before class, and marker classes before templates. Positions are relative to the layer; the
 * caller adds the layer's offset.
 */
#include "platform/tiled/ObjectMapping.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/tiled/MapToScene.hpp"
#include "platform/tiled/ObjectPlacement.hpp"
#include "platform/tiled/PlainObjectMapping.hpp"
#include "platform/tiled/RouteMapping.hpp"

#include <fmt/format.h>

namespace platform::tiled {

using nlohmann::json;

namespace {

json templateInstance(MapContext& ctx, const TiledObject& o, const std::string& who, json& e,
                      std::vector<PropertyPlace>& places) {
    std::vector<std::string> ignored;
    if (!ctx.assets.hasTemplate(o.className)) {
        std::vector<std::string> known = ctx.assets.templateNames();
        // Marker classes join the candidates, so a misspelt marker gets a hint too.
        for (const auto& [cls, name] : ctx.rules.markers) known.push_back(cls);
        ctx.fail(o.where, fmt::format("{}: unknown class '{}' (no template of that name){}", who, o.className,
                                      didYouMean(o.className, known)));
        // Converts to a JSON null, which the caller tests to skip the object.
        return nullptr;
    }
    // The result may be null even for a known name, hence the tests of `t` below; the messages are
    // not passed on.
    const TemplateAsset* t = ctx.assets.findTemplate(o.className, ignored);
    e["template"] = o.className;
    // The template already supplies this name, so repeating it would add nothing.
    if (t && e["name"] == t->root.name) e.erase("name");
    // The map places things on the plane; their depth stays the template's (a camera's, say).
    if (t && t->root.position.z != 0) e["position"].push_back(t->root.position.z);
    // A flip becomes a scale of -1 on its axis: a tile flipped only horizontally gets (-1, 1).
    if (o.shape == ObjectShape::Tile && (o.gid & (kFlipH | kFlipV)))
        e["scale"] = vec(o.gid & kFlipH ? -1 : 1, o.gid & kFlipV ? -1 : 1);
    json overrides = json::object();
    for (const Property& p : o.properties) addOverride(ctx, who, p, t, e, overrides, places);
    if (!overrides.empty()) e["overrides"] = std::move(overrides);
    return e;
}

}  // namespace

json mapObject(MapContext& ctx, const Layer& l, const TiledObject& o, const std::string& colliders,
               std::vector<PropertyPlace>& places) {
    const std::string who = describe(l, o);
    const Placement at = placeObject(ctx.scale, o);
    json e = {{"name", ctx.names.of(o)}, {"position", vec(at.x, at.y)}};
    if (at.degrees != 0) e["rotation"] = at.degrees;
    if (!o.visible) e["active"] = false;
    if (o.shape == ObjectShape::Text) {
        ctx.fail(o.where, who + ": text objects are not game objects (write the text in a template's label)");
        return nullptr;
    }
    if (o.shape == ObjectShape::Polyline) {
        if (!o.className.empty()) {
            ctx.fail(o.where, fmt::format("{}: a polyline is a route and takes no class ('{}'): give the class to the "
                                          "object that travels it and point its route field at this polyline",
                                          who, o.className));
            return nullptr;
        }
        return mapRoute(ctx, o, colliders, e);
    }
    // A marker class wins over a template of the same name. Its properties are reported, but the
    // entry is still returned.
    if (auto m = ctx.rules.markers.find(o.className); m != ctx.rules.markers.end()) {
        for (const Property& p : o.properties)
            ctx.fail(p.where, fmt::format("{}: property '{}' is not mapped ({} takes none)", who, p.name, o.className));
        return e;
    }
    if (o.className.empty()) return mapPlainObject(ctx, l, o, colliders, e);
    return templateInstance(ctx, o, who, e, places);
}

}  // namespace platform::tiled
