/*
 * Turns the running game into JSON, reading the scene, time and preferences through the runtime.
 * dumpState walks the live objects from the roots and puts them into one flat array, in which each
 * object's path shows where it belongs. The object and preference dumps can also be called alone.
 */
#include "platform/runtime/StateDump.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {
namespace {
nlohmann::json vec(Vec3 v) { return {v.x, v.y, v.z}; }

// Writes a parent before its children. A destroyed child is skipped with everything below it; the
// object passed in is not tested, so the caller does that.
void dumpTree(const SceneObject& o, nlohmann::json& out) {
    out.push_back(dumpObject(o));
    for (const SceneObject* c : o.children())
        if (!c->destroyed()) dumpTree(*c, out);
}
}  // namespace

nlohmann::json dumpObject(const SceneObject& o) {
    nlohmann::json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["activeSelf"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = vec(o.transform().position());
    j["localScale"] = vec(o.transform().localScale());
    j["rotation"] = o.transform().rotation();
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.components()) {
        // A component without a stored type is looked up in the registry; if that finds none
        // either, it is listed as unregistered with no fields.
        const ComponentType* t = c->type() ? c->type() : o.scene().runtime().registry().typeOf(*c);
        nlohmann::json cj;
        cj["type"] = t ? t->name : "(unregistered)";
        cj["enabled"] = c->enabled();
        // Made an object explicitly, so that a component without fields shows {} and not null.
        nlohmann::json fields = nlohmann::json::object();
        if (t)
            for (const FieldInfo& f : t->fields) fields[f.name] = f.dump(*c);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

nlohmann::json dumpPreferences(Runtime& runtime) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : runtime.prefs().entries()) {
        nlohmann::json v;
        // The type is written beside the value because a JSON number alone does not tell an Int
        // preference from a Float.
        v["type"] = std::string(prefTypeName(value.type));
        switch (value.type) {
            case PrefType::Int: v["value"] = value.i; break;
            case PrefType::Float: v["value"] = value.f; break;
            case PrefType::String: v["value"] = value.s; break;
        }
        prefs[key] = std::move(v);
    }
    return prefs;
}

nlohmann::json dumpState(Runtime& runtime) {
    nlohmann::json j;
    j["scene"] = {{"name", runtime.scene().name()}, {"buildIndex", runtime.scene().buildIndex()}};
    // One above the counter: a frameCount() of 0 is written as 1.
    j["frame"] = runtime.time().frameCount() + 1;
    j["timeScale"] = runtime.time().timeScale();
    j["time"] = runtime.time().time();
    j["unscaledTime"] = runtime.time().unscaledTime();
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneObject* r : runtime.scene().roots())
        if (!r->destroyed()) dumpTree(*r, objects);
    j["objects"] = std::move(objects);
    j["prefs"] = dumpPreferences(runtime);
    return j;
}

}  // namespace platform
