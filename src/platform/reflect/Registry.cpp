/*
 * Stores the registered component types and answers lookups by name, by C++ type and by method.
 * add() makes each entry and indexes it twice, the builders then fill it in through the returned
 * reference, and finalize() copies inherited members down once all types are present. Lookups
 * return null when nothing matches, and their pointers refer to entries the registry owns.
 */
#include "platform/reflect/Registry.hpp"

#include "platform/log/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <fmt/format.h>

namespace platform {

void rangeError(FieldContext& ctx, double lo, double hi, const nlohmann::json& got) {
    ctx.error(fmt::format("expected a number within {} ... {}, got {}", lo, hi, got.dump()));
}

const FieldInfo* ComponentType::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Compares without building a string: for type "MoneyScript" (11 characters) and "AddMoney" (8),
// the stored "MoneyScript.AddMoney" must have 20 characters and match from position 12.
const MethodInfo* ComponentType::method(std::string_view shortName) const {
    for (const MethodInfo& m : methods) {
        const std::string_view full = m.name;
        if (full.size() == name.size() + 1 + shortName.size() && full.substr(name.size() + 1) == shortName)
            return &m;
    }
    return nullptr;
}

Registry::Registry() {
    // The invoker casts self straight from void*, so callers must pass a SceneObject pointer here,
    // not a component.
    objectMethods_.push_back(MethodInfo{"SceneObject.SetActive", ArgKind::Bool, [](void* self, const HookArg& a) {
                                            static_cast<SceneObject*>(self)->setActive(a.b);
                                        }});
}

ComponentType& Registry::add(std::string name, std::type_index type) {
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = type;
    // The entry lives on the heap, so this reference and both index pointers survive the move
    // below and later growth of types_.
    ComponentType& ref = *t;
    if (byName_.count(ref.name)) Log::errorf("component type '{}' is registered twice", ref.name);
    byName_[ref.name] = &ref;
    byType_[type] = &ref;
    types_.push_back(std::move(t));
    return ref;
}

void registerCatalogue(Registry& registry, std::span<const CatalogueEntry> catalogue) {
    for (const CatalogueEntry& entry : catalogue) entry.registerTypes(registry);
}

void Registry::finalize() {
    // Inherit fields and methods from base types, outermost first.
    for (auto& t : types_) {
        std::vector<const ComponentType*> chain;
        // Walks from the nearest base outwards; the limit of 16 also ends a cycle of base names.
        for (const ComponentType* b = find(t->baseName); b && chain.size() < 16; b = find(b->baseName))
            chain.push_back(b);
        for (const ComponentType* b : chain) {
            for (const FieldInfo& f : b->fields)
                if (!t->field(f.name)) t->fields.push_back(f);
            // A short name the type already has is skipped, so its own method wins over a base's,
            // and a nearer base wins over a farther one.
            for (const MethodInfo& m : b->methods) {
                const std::string shortName = m.name.substr(b->name.size() + 1);
                if (!t->method(shortName)) t->methods.push_back(MethodInfo{t->name + "." + shortName, m.arg, m.invoke});
            }
        }
    }
}

const EnumInfo* Registry::enumInfo(std::type_index t) const {
    auto it = enums_.find(t);
    return it == enums_.end() ? nullptr : &it->second;
}

const ComponentType* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::typeOf(const Component& c) const {
    // typeid gives the object's exact class: an unregistered subclass yields null, not its
    // registered base.
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

const MethodInfo* Registry::objectMethod(std::string_view name) const {
    for (const MethodInfo& m : objectMethods_)
        if (m.name == name) return &m;
    return nullptr;
}

std::string componentTypeName(const Registry* registry, std::type_index type) {
    if (type == typeid(SceneObject)) return "SceneObject";
    if (registry)
        for (auto& t : registry->types())
            if (t->type == type) return t->name;
    return type.name();
}

}  // namespace platform
