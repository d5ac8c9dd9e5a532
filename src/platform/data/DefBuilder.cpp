/*
 * Builds trees of object definitions from scene or template JSON, adding faults to a shared error
 * list and going on where it can. buildObject recurses through children; for an entry naming a
 * template it first copies that template's tree, then lays the entry's own keys over it. Scope
 * numbers in the copy are shifted into the host's ScopeTable, whose new slots stay null until
 * linkScopes runs over the finished tree. The definitions must not move after that, because the
 * table holds raw pointers into them.
 */
#include "platform/data/DefBuilder.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/data/NearestName.hpp"
#include "platform/reflect/JsonValue.hpp"
#include "platform/reflect/Registry.hpp"

#include <fmt/format.h>

namespace platform {
namespace {
using nlohmann::json;

// A missing third number becomes 0, or 1 for a scale, so [2, 3] gives (2, 3, 1) as a scale and (2,
// 3, 0) as a position. `out` is written only once every element has parsed, so a refused array
// leaves the earlier value in place.
bool readVec(const json& j, Vec3& out, bool isScale) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    float v[3] = {0, 0, isScale ? 1.f : 0.f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto f = jsonFloat(j[i]);
        if (!f) return false;
        v[i] = *f;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

// Moves a copied template's scope numbers past those the host already uses: with an offset of 3,
// scopes 0 and 1 become 3 and 4. Field blocks carry their own scope and must move along, or their
// paths would be looked up under another object. A negative opensScope means the object opens
// none.
void shiftScopes(ObjectDef& d, int offset) {
    d.scope += offset;
    if (d.opensScope >= 0) d.opensScope += offset;
    for (auto& c : d.components)
        for (auto& b : c.blocks) b.scope += offset;
    for (auto& child : d.children) shiftScopes(child, offset);
}

// For "Arm/Hand" it looks for "Arm" among the children of `root`, then for "Hand" below that.
// Where siblings share a name only the first is followed. An empty path gives `root`, a missing
// name null.
ObjectDef* findDefByPath(ObjectDef& root, std::string_view path) {
    ObjectDef* at = &root;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        ObjectDef* next = nullptr;
        for (auto& c : at->children)
            if (c.name == name) {
                next = &c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

void linkOne(ObjectDef& d, ScopeTable& scopes) {
    if (d.opensScope >= 0 && static_cast<std::size_t>(d.opensScope) < scopes.roots.size())
        scopes.roots[static_cast<std::size_t>(d.opensScope)] = &d;
    for (auto& c : d.children) linkOne(c, scopes);
}
}  // namespace

// Must wait until the whole tree is built: growing a vector of definitions can move them, which
// would leave earlier pointers dangling.
void linkScopes(std::vector<ObjectDef>& roots, ScopeTable& scopes) {
    for (auto& r : roots) linkOne(r, scopes);
}
void linkScopes(ObjectDef& root, ScopeTable& scopes) { linkOne(root, scopes); }

void DefBuilder::error(const std::string& file, const std::string& ptr, const std::string& what) {
    errors_.push_back(fmt::format("{}: {}: {}", file, ptr.empty() ? "/" : ptr, what));
}

void DefBuilder::onlyKeys(const json& j, const std::string& file, const std::string& ptr,
                          std::initializer_list<std::string_view> known) {
    JsonErrors report(file, errors_);
    JsonCursor(j, report, ptr).onlyKeys(known);
}

// A bad name or settings entry does not end the build, so one load also lists the faults of the
// objects. Without an array of objects there is nothing more to read.
void DefBuilder::buildScene(const json& j, const std::string& file, SceneAsset& out) {
    out.file = file;
    if (!j.is_object()) return error(file, "", "expected a scene object {\"name\": ..., \"objects\": [...]}");
    onlyKeys(j, file, "", {"name", "objects", "settings"});
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        error(file, "/name", "expected the scene's name (a non-empty string)");
    else
        out.name = j["name"].get<std::string>();
    if (j.contains("settings")) {
        if (!j["settings"].is_object())
            error(file, "/settings", "expected an object");
        else
            out.settings = j["settings"];
    }
    if (!j.contains("objects") || !j["objects"].is_array()) return error(file, "/objects", "expected an array of objects");
    const json& objects = j["objects"];
    out.roots.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        buildObject(objects[i], file, "/objects/" + std::to_string(i), 0, out.scopes, out.roots[i]);
    linkScopes(out.roots, out.scopes);
}

void DefBuilder::buildTemplate(const json& j, const std::string& file, TemplateAsset& out) {
    out.file = file;
    if (!j.is_object() || !j.contains("object") || !j["object"].is_object())
        return error(file, "", "expected a template {\"name\": ..., \"object\": {...}}");
    onlyKeys(j, file, "", {"name", "object"});
    buildObject(j["object"], file, "/object", 0, out.scopes, out.root);
    out.root.opensScope = 0;
    linkScopes(out.root, out.scopes);
}

// `out` may already hold a template's copy, so a key that is absent or wrong leaves the earlier
// value. `scope` is the one the entry is written in; it passes unchanged to the components and
// children listed in the entry, even when the entry is a template instance.
void DefBuilder::buildObject(const json& j, const std::string& file, const std::string& ptr, int scope,
                             ScopeTable& scopes, ObjectDef& out) {
    out.file = file;
    out.pointer = ptr;
    out.scope = scope;
    if (!j.is_object()) return error(file, ptr, "expected an object entry");
    onlyKeys(j, file, ptr,
             {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template",
              "overrides"});
    bool expanded = false;
    // Expansion comes first because it assigns the whole of `out` and would wipe out values read
    // before it. An instance may leave out its name and then keeps that of the template's root.
    if (j.contains("template")) {
        expanded = expandTemplate(j, file, ptr, scope, scopes, out);
    } else if (!j.contains("name") || !j["name"].is_string()) {
        error(file, ptr + "/name", "expected the object's name (a string)");
    }
    if (j.contains("overrides") && !j.contains("template"))
        error(file, ptr + "/overrides", "overrides need a \"template\"");

    if (j.contains("name")) {
        if (j["name"].is_string())
            out.name = j["name"].get<std::string>();
        else
            error(file, ptr + "/name", "expected a string");
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            out.tag = j["tag"].get<std::string>();
        else
            error(file, ptr + "/tag", "expected a string");
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        // A value that is neither a string nor a 32-bit integer becomes -1, so the range check
        // below refuses it.
        const int index = l.is_string() ? assets_.layers().indexOf(l.get<std::string>()) : jsonInt32(l).value_or(-1);
        if (l.is_string() && index < 0)
            error(file, ptr + "/layer",
                  fmt::format("unknown layer '{}'{}", l.get<std::string>(),
                              didYouMean(l.get<std::string>(), assets_.layers().names())));
        else if (index < 0 || index >= LayerTable::kCount)
            error(file, ptr + "/layer", fmt::format("expected a layer name or a number from 0 to 31, got {}", jsonPreview(l)));
        else
            out.layer = index;
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            out.active = j["active"].get<bool>();
        else
            error(file, ptr + "/active", "expected true or false");
    }
    if (j.contains("position") && !readVec(j["position"], out.position, false))
        error(file, ptr + "/position", fmt::format("expected [x, y] or [x, y, z] (numbers from {} to {})",
                                                   -kMaxDesignerNumber, kMaxDesignerNumber));
    if (j.contains("rotation")) {
        if (const auto r = jsonFloat(j["rotation"]))
            out.rotation = *r;
        else
            error(file, ptr + "/rotation",
                  fmt::format("expected degrees (a number from {} to {})", -kMaxDesignerNumber, kMaxDesignerNumber));
    }
    if (j.contains("scale") && !readVec(j["scale"], out.scale, true))
        error(file, ptr + "/scale", fmt::format("expected [x, y] or [x, y, z] (numbers from {} to {})",
                                                -kMaxDesignerNumber, kMaxDesignerNumber));

    if (j.contains("components")) {
        const json& cs = j["components"];
        if (!cs.is_array()) {
            error(file, ptr + "/components", "expected an array of components");
        } else {
            for (std::size_t i = 0; i < cs.size(); ++i) {
                ComponentDef c;
                buildComponent(cs[i], file, ptr + "/components/" + std::to_string(i), scope, c);
                // A component of unknown type is dropped, since DefValidator uses the type without
                // a null check. Pointers still count JSON entries: if entry 1 is dropped, entry 2
                // is stored at index 1 but reported as "/components/2".
                if (c.type) out.components.push_back(std::move(c));
            }
        }
    }
    if (j.contains("children")) {
        const json& ch = j["children"];
        if (!ch.is_array()) {
            error(file, ptr + "/children", "expected an array of objects");
        } else {
            // The entry's children follow the template's: with 2 from the template and 3 here, the
            // entry's child 0 lands at index 2. Resizing before the loop keeps the references
            // handed to buildObject valid.
            const std::size_t base = out.children.size();
            out.children.resize(base + ch.size());
            for (std::size_t i = 0; i < ch.size(); ++i)
                buildObject(ch[i], file, ptr + "/children/" + std::to_string(i), scope, scopes, out.children[base + i]);
        }
    }
    // Overrides of a template that did not load would only add errors about parts it does not have.
    if (expanded && j.contains("overrides")) applyOverrides(j["overrides"], file, ptr + "/overrides", scope, out);
}

// `out.type` stays null until the type is recognised, which is how the caller knows whether to
// keep the component. A later fault in "enabled" or "fields" is reported, but the component is
// still kept.
void DefBuilder::buildComponent(const json& j, const std::string& file, const std::string& ptr, int scope,
                                ComponentDef& out) {
    out.file = file;
    out.pointer = ptr;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return error(file, ptr, "expected a component {\"type\": NAME, \"fields\": {...}}");
    onlyKeys(j, file, ptr, {"type", "enabled", "fields"});
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* t = assets_.registry().find(typeName);
    if (!t || !t->create) {
        std::vector<std::string> known;
        for (const auto& type : assets_.registry().types())
            if (type->create) known.push_back(type->name);
        return error(file, ptr + "/type",
                     fmt::format("unknown component type '{}'{}", typeName, didYouMean(typeName, known)));
    }
    out.type = t;
    if (j.contains("enabled")) {
        if (j["enabled"].is_boolean())
            out.enabled = j["enabled"].get<bool>();
        else
            error(file, ptr + "/enabled", "expected true or false");
    }
    if (j.contains("fields")) {
        if (!j["fields"].is_object()) return error(file, ptr + "/fields", "expected an object of field values");
        out.blocks.push_back(FieldBlock{std::make_shared<const json>(j["fields"]), file, ptr + "/fields", scope});
    }
}

bool DefBuilder::expandTemplate(const json& j, const std::string& file, const std::string& ptr, int scope,
                                ScopeTable& scopes, ObjectDef& out) {
    if (!j["template"].is_string()) {
        error(file, ptr + "/template", "expected a template name");
        return false;
    }
    const std::string name = j["template"].get<std::string>();
    std::vector<std::string> templateErrors;
    const TemplateAsset* t = assets_.findTemplate(name, templateErrors, fmt::format("{}: {}/template", file, ptr));
    if (!t) {
        for (auto& e : templateErrors) errors_.push_back(e);
        if (templateErrors.empty()) error(file, ptr + "/template", fmt::format("unknown template '{}'", name));
        return false;
    }
    // If the host's table has 3 slots and the template's 2, the offset is 3 and the table grows to
    // 5. Reserving the slots now makes a template expanded later in the same host start at 5.
    const int offset = static_cast<int>(scopes.roots.size());
    scopes.roots.resize(scopes.roots.size() + t->scopes.roots.size(), nullptr);
    out = t->root;
    // The shift also changes the root's own scope, so the host's scope has to be put back after
    // it. The copied components and children keep the template's file and pointers for error
    // messages.
    shiftScopes(out, offset);
    out.opensScope = offset;
    out.scope = scope;  // the instance's own name lives in the host
    out.file = file;
    out.pointer = ptr;
    return true;
}

// A key splits at its last slash: "Arm/Hand/Sprite" is the component "Sprite" on the child
// "Arm/Hand", and a plain "Sprite" is on the root. Components and children the entry added itself
// are already in place, so keys can name them too.
void DefBuilder::applyOverrides(const json& j, const std::string& file, const std::string& ptr, int scope,
                                ObjectDef& root) {
    if (!j.is_object()) return error(file, ptr, "expected {\"Type\" or \"child/path/Type\": {field: value}}");
    for (auto& [key, values] : j.items()) {
        const std::string at = jsonPointerAppend(ptr, key);
        const auto slash = key.rfind('/');
        const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
        ObjectDef* target = slash == std::string::npos ? &root : findDefByPath(root, key.substr(0, slash));
        if (!target) {
            error(file, at, fmt::format("the template has no child '{}'", key.substr(0, slash)));
            continue;
        }
        ComponentDef* comp = nullptr;
        for (auto& c : target->components)
            if (c.type && c.type->name == typeName) {
                comp = &c;
                break;
            }
        if (!comp) {
            error(file, at, fmt::format("the template object has no {} component to override", typeName));
            continue;
        }
        if (!values.is_object()) {
            error(file, at, "expected an object of field values");
            continue;
        }
        // Kept as a separate block rather than merged, so that errors point at the override and
        // its paths resolve in the scope of the entry that wrote it, not in the template's.
        comp->blocks.push_back(FieldBlock{std::make_shared<const json>(values), file, at, scope});
    }
}

}  // namespace platform
