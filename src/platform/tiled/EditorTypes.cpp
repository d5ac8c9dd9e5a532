#include "platform/tiled/EditorTypes.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/reflect/FieldContext.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::tiled {
namespace {

using nlohmann::json;

// Asks a field's own check what it takes: a value it refuses, or a path it looks up.
class Probe : public FieldContext {
public:
    bool validating() const override { return true; }
    void error(std::string_view) override { refused = true; }
    void push(std::string_view) override {}
    void pop() override {}
    bool hasObject(std::string_view, const ComponentTest&) override {
        looksUpObject = true;
        return true;
    }
    SceneObject* object(std::string_view) override { return nullptr; }
    const TemplateAsset* findTemplate(std::string_view) override { return nullptr; }
    bool refused = false, looksUpObject = false;
};

bool takes(const FieldInfo& f, const json& value, bool* looksUp = nullptr) {
    Probe p;
    f.validate(value, p);
    if (looksUp) *looksUp = p.looksUpObject;
    return !p.refused;
}

// The editor's property type for a field, by what its check takes.
std::string editorType(const FieldInfo& f) {
    bool objectPath = false;
    if (takes(f, true)) return "bool";
    if (takes(f, 1) && !takes(f, 1.5)) return "int";
    if (takes(f, 1.5)) return "float";
    if (takes(f, "x", &objectPath) && objectPath) return "object";
    if (takes(f, "#ffffffff") && !takes(f, "not a colour at all")) return "color";
    return "string";
}

// [r, g, b(, a)] from 0 to 1 -> "#rrggbbaa".
std::string colourText(const json& v) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return {};
    std::string out = "#";
    for (std::size_t i = 0; i < 4; ++i) {
        const double c = i < v.size() && v[i].is_number() ? v[i].get<double>() : 1.0;
        out += fmt::format("{:02x}", static_cast<int>(std::clamp(c, 0.0, 1.0) * 255 + 0.5));
    }
    return out;
}

json member(const std::string& name, const std::string& type, json value) {
    json m = {{"name", name}, {"type", type}};
    if (value.is_number_float()) value = std::round(value.get<double>() * 1e6) / 1e6;  // 0.2, not 0.200000003
    if (type == "color" && value.is_array()) value = colourText(value);
    if (type == "object") {
        m["value"] = 0;
    } else if (type == "color") {
        std::string c = value.is_string() ? value.get<std::string>() : "";
        // The game's #rrggbbaa is the editor's #aarrggbb.
        m["value"] = c.size() == 9 ? "#" + c.substr(7) + c.substr(1, 6) : c.size() == 7 ? "#ff" + c.substr(1) : "";
    } else if (type == "string") {
        m["value"] = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    } else if ((type == "int" && value.is_number_integer()) || (type == "float" && value.is_number()) ||
               (type == "bool" && value.is_boolean())) {
        m["value"] = value;
    } else {
        m["value"] = type == "bool" ? json(false) : json(0);
    }
    return m;
}

void collect(const ObjectDef& d, const std::string& prefix, std::vector<std::pair<std::string, const ComponentDef*>>& out) {
    for (const ComponentDef& c : d.components)
        if (c.type) out.push_back({prefix + c.type->name, &c});
    for (const ObjectDef& child : d.children) collect(child, prefix + child.name + "/", out);
}

// An enumeration's field is offered by its names (a list in the editor, of the enum type of the
// same name), with the template's value - by name or by number - selected.
json enumMember(const std::string& name, const EnumInfo& e, const json& value) {
    std::string selected = e.values.front();
    if (value.is_string() && std::find(e.values.begin(), e.values.end(), value.get<std::string>()) != e.values.end())
        selected = value.get<std::string>();
    else if (value.is_number_integer() && value.get<int64_t>() >= 0 &&
             value.get<int64_t>() < static_cast<int64_t>(e.values.size()))
        selected = e.values[static_cast<std::size_t>(value.get<int64_t>())];
    return {{"name", name}, {"propertyType", e.name}, {"type", "string"}, {"value", selected}};
}

using Enums = std::map<std::string, const EnumInfo*>;

json templateMembers(const TemplateAsset& t, Enums& enums) {
    std::vector<std::pair<std::string, const ComponentDef*>> components;
    collect(t.root, "", components);
    std::map<std::string, int> typeCount;
    for (const auto& [path, c] : components) ++typeCount[c->type->name];
    json members = json::array();
    for (const auto& [path, c] : components) {
        // The short name when the template has one component of the type: what designers write.
        const std::string key = typeCount[c->type->name] == 1 ? c->type->name : path;
        // Defaults: the template's own value, else the component's.
        const std::unique_ptr<Component> fresh = c->type->create ? c->type->create() : nullptr;
        for (const FieldInfo& f : c->type->fields) {
            if (f.runtime) continue;
            json value = fresh && f.dump ? f.dump(*fresh) : json();
            bool own = false;
            for (const FieldBlock& b : c->blocks)
                if (b.values->is_object() && b.values->contains(f.name)) {
                    value = (*b.values)[f.name];
                    own = true;
                }
            if (const EnumInfo* e = f.enumeration ? f.enumeration() : nullptr; e && !e->values.empty()) {
                members.push_back(enumMember(key + "." + f.name, *e, value));
                enums[e->name] = e;
                continue;
            }
            // A value written by name is offered by name.
            const bool byName = own && value.is_string() && takes(f, value) && !takes(f, "no such value at all");
            members.push_back(member(key + "." + f.name, byName ? "string" : editorType(f), value));
        }
    }
    return members;
}

}  // namespace

EditorTypes editorTypes(AssetDatabase& assets, const std::vector<std::string>& markers) {
    EditorTypes out;
    std::vector<std::pair<std::string, json>> classes;
    Enums enums;
    json objectTypes = json::array();
    auto add = [&](const std::string& name, json members) {
        classes.push_back({name, members});
        // The older object types list has no enum types: there an enumeration's field is its name as text.
        for (auto& m : members) m.erase("propertyType");
        objectTypes.push_back({{"name", name}, {"color", "#a0a0a4"}, {"properties", std::move(members)}});
    };
    for (const auto& m : markers) add(m, json::array());
    std::vector<std::string> ignored;
    for (const auto& name : assets.templateNames()) {
        const TemplateAsset* t = assets.findTemplate(name, ignored);
        // Interface pieces (a root laid out by a RectTransform) live on panels, not in maps.
        const bool onCanvas = t && std::any_of(t->root.components.begin(), t->root.components.end(),
                                               [](const ComponentDef& c) { return c.type && c.type->name == "RectTransform"; });
        if (t && !onCanvas) add(name, templateMembers(*t, enums));
    }
    // The enum types first, so that every class member's type is known when the editor reads it.
    json propertyTypes = json::array();
    int id = 1;
    for (const auto& [name, e] : enums)
        propertyTypes.push_back({{"id", id++}, {"name", name}, {"type", "enum"}, {"storageType", "string"},
                                 {"values", e->values}, {"valuesAsFlags", false}});
    for (auto& [name, members] : classes)
        propertyTypes.push_back({{"id", id++}, {"name", name}, {"type", "class"}, {"useAs", {"object", "tile"}},
                                 {"color", "#ffa0a0a4"}, {"drawFill", true}, {"members", std::move(members)}});
    out.project = {{"automappingRulesFile", ""}, {"commands", json::array()}, {"extensionsPath", "extensions"},
                   {"folders", {"."}}, {"objectTypesFile", "objecttypes.json"}, {"propertyTypes", propertyTypes}};
    out.objectTypes = std::move(objectTypes);
    return out;
}

}  // namespace platform::tiled
