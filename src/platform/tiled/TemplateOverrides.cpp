/*
 * Turns one property of a template's instance into JSON overrides. The property's name is matched
 * against the names collected from the template's tree, a short form is widened to its full path,
 * and the value is converted before anything is stored. Each override also leaves a JSON pointer
 * in `places`, which leads from a position in the entry back to the property that set it.
 */
#include "platform/tiled/TemplateOverrides.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace platform::tiled {

namespace {

// The "Type.field" and "child/path/Type.field" names a template's designer fields go by.
void fieldNames(const ObjectDef& d, const std::string& prefix, std::vector<std::string>& out) {
    // Components without a type and runtime fields are left out, so a property that names one of
    // them is refused as unknown.
    for (const ComponentDef& c : d.components)
        if (c.type)
            for (const FieldInfo& f : c.type->fields)
                if (!f.runtime) out.push_back(prefix + c.type->name + "." + f.name);
    for (const ObjectDef& child : d.children) fieldNames(child, prefix + child.name + "/", out);
}

// A JSON pointer's segment for a key: "~" and "/" escaped.
std::string pointerSegment(const std::string& key) {
    std::string out;
    // Each character is escaped once, so the "~" of an inserted "~1" is not escaped again:
    // "Pickup/MoneyScript" becomes "Pickup~1MoneyScript".
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

}  // namespace

void addOverride(MapContext& ctx, const std::string& who, const Property& p, const TemplateAsset* t,
                 nlohmann::json& e, nlohmann::json& overrides, std::vector<PropertyPlace>& places) {
    if (p.name == "tag" || p.name == "layer") {
        if (!p.value.is_string()) {
            ctx.fail(p.where, fmt::format("{}: property '{}': expected a string", who, p.name));
            return;
        }
        e[p.name] = p.value;
        return;
    }
    // Stays empty without a template, and the name checks below are then skipped.
    std::vector<std::string> known;
    if (t) fieldNames(t->root, "", known);
    const bool isBlock = p.type == "class" && p.name.find('.') == std::string::npos;
    // "Type.field" (or a block "Type") also names the one component of that type further down.
    std::string name = p.name;
    if (t && isBlock) {
        // Sets, because a component appears in `known` once per field:
        // "Pickup/MoneyScript.moneyToAdd" is cut to "Pickup/MoneyScript", which must count as one
        // match.
        std::set<std::string> types, deeper;
        for (const auto& k : known) {
            const std::string type = k.substr(0, k.rfind('.'));
            types.insert(type);
            if (type.ends_with("/" + name)) deeper.insert(type);
        }
        // A component on the root wins over deeper ones. With two or more deeper matches the short
        // name is ambiguous, stays as written and is refused below.
        if (!types.count(name) && deeper.size() == 1) name = *deeper.begin();
        if (!types.count(name)) {
            ctx.fail(p.where, fmt::format("{}: property '{}' names no component of template '{}'", who, p.name, t->name));
            return;
        }
    } else if (t && std::find(known.begin(), known.end(), name) == known.end()) {
        std::vector<std::string> deeper;
        for (const auto& k : known)
            if (k.ends_with("/" + name)) deeper.push_back(k);
        if (deeper.size() == 1) name = deeper.front();
    }
    // Taken after the name is widened, since the position moves with the added path.
    const auto dot = name.rfind('.');
    if (t && !isBlock && std::find(known.begin(), known.end(), name) == known.end()) {
        // Suggest the short form for a field further down, as a designer would write it.
        std::vector<std::string> suggestions = known;
        for (const auto& k : known)
            if (const auto slash = k.rfind('/'); slash != std::string::npos) suggestions.push_back(k.substr(slash + 1));
        ctx.fail(p.where, fmt::format("{}: property '{}' is no field of template '{}' (properties are Component.field, "
                                      "tag or layer){}",
                                      who, p.name, t->name, didYouMean(p.name, suggestions)));
        return;
    }
    // Reached only without a template, as every known name has a dot; there is no component and
    // field to split here.
    if (!isBlock && dot == std::string::npos) return;
    nlohmann::json v;
    std::string why;
    if (!ctx.value(p, v, why)) {
        ctx.fail(p.where, fmt::format("{}: property '{}': {}", who, p.name, why));
        return;
    }
    if (isBlock) {
        for (auto& [k, m] : v.items()) {
            // Each member becomes an override of its own, with its own place, so a later fault can
            // point at that member.
            overrides[name][k] = m;
            places.push_back({"/overrides/" + pointerSegment(name) + "/" + pointerSegment(k), &p, k});
        }
    } else {
        overrides[name.substr(0, dot)][name.substr(dot + 1)] = v;
        // The place keeps a pointer to `p`, so the caller's property must outlive `places`.
        places.push_back(
            {"/overrides/" + pointerSegment(name.substr(0, dot)) + "/" + pointerSegment(name.substr(dot + 1)), &p, {}});
    }
}

}  // namespace platform::tiled
