/*
 * Reads a layer's custom properties in two independent passes: one picks the collider layer, the
 * other gathers the sorting order and the component field values. The gathered values are later
 * laid over the fields the mapper chose itself. A property that cannot be used is recorded as a
 * fault and skipped, so the remaining ones still count.
 */
#include "platform/tiled/LayerProperties.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace platform::tiled {

std::string colliderLayer(MapContext& ctx, const Layer& l) {
    if (const Property* p = findProperty(l.properties, "layer")) {
        const std::string name = p->value.is_string() ? p->value.get<std::string>() : "";
        if (ctx.assets.layers().indexOf(name) < 0) {
            ctx.fail(p->where, fmt::format("{}: property 'layer': unknown layer '{}' (layers: {}){}", describe(l), name,
                                           fmt::join(ctx.assets.layers().names(), ", "),
                                           didYouMean(name, ctx.assets.layers().names())));
            return {};
        }
        return name;
    }
    // Without the property, a layer name found in the table is enough, except "Default", which
    // yields no collider layer here and has to be asked for through the property.
    return ctx.assets.layers().indexOf(l.name) >= 0 && l.name != "Default" ? l.name : std::string{};
}

LayerProps layerProps(MapContext& ctx, const Layer& l, const std::vector<std::string>& components) {
    LayerProps out;
    for (const Property& p : l.properties) {
        if (p.name == "layer") continue;
        // A sortingOrder that is not an integer falls through and, having no dot, is reported
        // below as not mapped.
        if (p.name == "sortingOrder" && p.value.is_number_integer()) {
            out.sortingOrder = p.value.get<int>();
            continue;
        }
        // Splits at the last dot, so the field name is what follows it and the type may itself
        // contain dots.
        const auto dot = p.name.rfind('.');
        const std::string type = dot == std::string::npos ? "" : p.name.substr(0, dot);
        if (std::find(components.begin(), components.end(), type) == components.end()) {
            std::vector<std::string> known{"layer", "sortingOrder"};
            for (const auto& c : components)
                if (const ComponentType* t = ctx.assets.registry().find(c))
                    for (const FieldInfo& f : t->fields)
                        if (!f.runtime) known.push_back(c + "." + f.name);
            ctx.fail(p.where, fmt::format("{}: property '{}' is not mapped (this layer takes {}){}", describe(l), p.name,
                                          fmt::join(known, ", "), didYouMean(p.name, known)));
            continue;
        }
        nlohmann::json v;
        std::string why;
        if (!ctx.value(p, v, why)) {
            ctx.fail(p.where, fmt::format("{}: property '{}': {}", describe(l), p.name, why));
            continue;
        }
        out.fields[type][p.name.substr(dot + 1)] = v;
    }
    return out;
}

nlohmann::json withLayerFields(const LayerProps& props, const std::string& type, nlohmann::json fields) {
    // The layer's values are written last and so replace the mapper's: a "SpriteRenderer.color"
    // property wins over the computed tint.
    if (auto it = props.fields.find(type); it != props.fields.end())
        for (auto& [k, v] : it->second.items()) fields[k] = v;
    return nlohmann::json{{"type", type}, {"fields", std::move(fields)}};
}

}  // namespace platform::tiled
