#pragma once
// The component registry: every component type registers its name, factory,
// designer fields and bindable methods once, in its own source file:
//
//   PLATFORM_REGISTER(MoneyScript) {
//       r.component<MoneyScript>("MoneyScript")
//           .field("moneyToAdd", &MoneyScript::moneyToAdd)
//           .method("AddMoney", &MoneyScript::AddMoney);
//   }
//
// The block is an ordinary function, platformRegister_MoneyScript(Registry&),
// named by one line in a catalogue (platform/catalogue/RuntimeTypes.inc for the
// runtime, app/GameTypes.inc for the game); the app registers the runtime's
// catalogue, then the game's, in their written order. Nothing registers by itself.
#include "platform/hook/HookArg.hpp"
#include "platform/hook/MethodInfo.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentTypes.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string_view>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class Component;
class LayerTable;
class SceneObject;

struct FieldInfo {
    std::string name;
    bool required = false;  // a reference that must be set in the data
    // Runtime state (filled in at start or during play): dumped, and still read from
    // data for tests, but not offered to designers in error messages.
    bool runtime = false;
    std::function<void(const nlohmann::json&, FieldContext&)> validate;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> apply;
    std::function<nlohmann::json(const Component&)> dump;
    // Runs for every created component whether or not the data sets the field.
    std::function<void(Component&)> init;
    // An enumeration's field: its type's name and value names (null until the type is registered).
    const EnumInfo* (*enumeration)() = nullptr;
};

// What a scene-level check may ask of the scene being loaded.
class SceneQuery {
public:
    virtual ~SceneQuery() = default;
    virtual bool hasObjectNamed(std::string_view name) const = 0;
    virtual bool hasObjectTagged(std::string_view tag) const = 0;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // null for abstract bases
    std::string baseName;                                // fields and methods inherited
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<bool(const Component&)> isInstance;  // this type or a subclass
    FrameSteps frameSteps = kAllFrameSteps;            // the steps the class overrides
    std::function<void(Component&)> afterLoad;         // after every field is set
    // Checks a scene that holds this component before it is created; each
    // returned line is an error that refuses the scene.
    std::function<std::vector<std::string>(const SceneQuery&)> sceneCheck;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view shortName) const;
};

template <class T>
class ComponentBuilder;

// "expected a number within -80 ... 20, got 25"
void rangeError(FieldContext& ctx, double lo, double hi, const nlohmann::json& got);

class Registry : public ComponentTypes {
public:
    Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    template <class T>
    ComponentBuilder<T> component(std::string name);

    template <class E>
    void enumeration(std::string name, std::vector<std::string> valueNames) {
        enums_[typeid(E)] = EnumInfo{name, valueNames};
        // The value names belong to the type itself, the same in every registry,
        // so a field codec reads them without being handed a registry.
        EnumNames<E>::set(EnumInfo{std::move(name), std::move(valueNames)});
    }
    const EnumInfo* enumInfo(std::type_index t) const;

    const ComponentType* find(std::string_view name) const;
    const ComponentType* typeOf(const Component& c) const override;
    FrameSteps frameStepsOf(const ComponentType& t) const override { return t.frameSteps; }
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }
    // Methods of the scene object itself ("SceneObject.SetActive").
    const MethodInfo* objectMethod(std::string_view name) const;

    // Inherits fields and methods from base types; call once every type is registered.
    void finalize();

    // Checks of a scene's "settings" object, offered by the service that reads
    // its block (physics reads "physics"); each line appended refuses the scene.
    using SettingsCheck = std::function<void(const nlohmann::json& settings, const LayerTable& layers,
                                             std::string_view where, std::vector<std::string>& errors)>;
    void settingsCheck(SettingsCheck check) { settingsChecks_.push_back(std::move(check)); }
    const std::vector<SettingsCheck>& settingsChecks() const { return settingsChecks_; }

private:
    ComponentType& add(std::string name, std::type_index type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
    std::map<std::type_index, EnumInfo> enums_;
    std::vector<MethodInfo> objectMethods_;
    std::vector<SettingsCheck> settingsChecks_;
};

namespace detail {
template <class A>
struct MethodArg;
template <>
struct MethodArg<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const HookArg& a) { return a.b; }
};
template <>
struct MethodArg<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const HookArg& a) { return a.i; }
};
template <>
struct MethodArg<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const HookArg& a) { return a.f; }
};
template <>
struct MethodArg<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const HookArg& a) { return a.s; }
};
template <>
struct MethodArg<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* get(const HookArg& a) { return ObjectTable::resolve(a.object); }
};
}  // namespace detail

template <class T>
class ComponentBuilder {
public:
    explicit ComponentBuilder(ComponentType& t) : t_(t) {}

    template <class Base>
    ComponentBuilder& inherits(std::string baseName) {
        static_assert(std::is_base_of_v<Base, T>);
        t_.baseName = std::move(baseName);
        return *this;
    }

    template <class F, class C>
    ComponentBuilder& field(std::string name, F C::*member, bool required = false) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.required = required;
        f.validate = [](const nlohmann::json& j, FieldContext& ctx) { FieldCodec<F>::validate(j, ctx); };
        f.apply = [member, label = f.name](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<F>::apply(static_cast<T&>(c).*member, j, ctx);
            if constexpr (std::is_same_v<F, EventHook>)
                (static_cast<T&>(c).*member).setLabel(c.object().path() + "/" + label);
        };
        f.dump = [member](const Component& c) { return FieldCodec<F>::dump(static_cast<const T&>(c).*member); };
        if constexpr (std::is_enum_v<F>) f.enumeration = &EnumNames<F>::get;
        if constexpr (std::is_same_v<F, EventHook>)
            f.init = [member, label = f.name](Component& c) {
                (static_cast<T&>(c).*member).setLabel(c.object().path() + "/" + label);
            };
        t_.fields.push_back(std::move(f));
        return *this;
    }
    // The number field added last must lie within [lo, hi] (a designer range);
    // data outside it is refused at load.
    ComponentBuilder& within(double lo, double hi) {
        FieldInfo& f = t_.fields.back();
        f.validate = [inner = std::move(f.validate), lo, hi](const nlohmann::json& j, FieldContext& ctx) {
            // The designer range is the narrower rule: a number outside it gets that one message.
            if (j.is_number() && !(j.get<double>() >= lo && j.get<double>() <= hi))
                rangeError(ctx, lo, hi, j);
            else
                inner(j, ctx);
        };
        return *this;
    }
    // Runtime state of the component (see FieldInfo::runtime).
    template <class F, class C>
    ComponentBuilder& state(std::string name, F C::*member) {
        field(std::move(name), member);
        t_.fields.back().runtime = true;
        return *this;
    }
    // A designer reference that the scene must set.
    template <class F, class C>
    ComponentBuilder& required(std::string name, F C::*member) {
        return field(std::move(name), member, true);
    }

    template <class C>
    ComponentBuilder& method(const std::string& name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        t_.methods.push_back(MethodInfo{t_.name + "." + name, ArgKind::None,
                                        [fn](void* self, const HookArg&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    template <class C, class A>
    ComponentBuilder& method(const std::string& name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = detail::MethodArg<std::remove_cvref_t<A>>;
        t_.methods.push_back(MethodInfo{t_.name + "." + name, Arg::kind, [fn](void* self, const HookArg& a) {
                                            (static_cast<T*>(self)->*fn)(Arg::get(a));
                                        }});
        return *this;
    }
    // For setters that return something (ignored when bound).
    template <class R, class C, class A>
    ComponentBuilder& method(const std::string& name, R (C::*fn)(A)) {
        using Arg = detail::MethodArg<std::remove_cvref_t<A>>;
        t_.methods.push_back(MethodInfo{t_.name + "." + name, Arg::kind, [fn](void* self, const HookArg& a) {
                                            (void)(static_cast<T*>(self)->*fn)(Arg::get(a));
                                        }});
        return *this;
    }

    // A further check of the argument that hooks give the method added last.
    ComponentBuilder& checkArg(std::function<void(const nlohmann::json&, FieldContext&)> f) {
        if (!t_.methods.empty()) t_.methods.back().checkArg = std::move(f);
        return *this;
    }

    // A scene holding this component must pass the check (a level needs its start marker).
    ComponentBuilder& sceneCheck(std::function<std::vector<std::string>(const SceneQuery&)> f) {
        t_.sceneCheck = std::move(f);
        return *this;
    }

    // Runs after the loader has set every field (derived state, checks).
    ComponentBuilder& afterLoad(std::function<void(T&)> f) {
        t_.afterLoad = [f = std::move(f)](Component& c) { f(static_cast<T&>(c)); };
        return *this;
    }

private:
    ComponentType& t_;
};

template <class T>
ComponentBuilder<T> Registry::component(std::string name) {
    ComponentType& t = add(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
    t.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    t.frameSteps = implementedFrameSteps<T>();
    return ComponentBuilder<T>(t);
}

// One line of a type catalogue: the name of a registration block and the block.
struct CatalogueEntry {
    std::string_view block;
    void (*registerTypes)(Registry&);
};

// Runs the blocks of a catalogue in its order.
void registerCatalogue(Registry& registry, std::span<const CatalogueEntry> catalogue);

}  // namespace platform

#define PLATFORM_REGISTER_CAT2(a, b) a##b
#define PLATFORM_REGISTER_CAT(a, b) PLATFORM_REGISTER_CAT2(a, b)
// Registers the types of this source file when its catalogue line runs it
// (write it at file scope, after the namespaces close).
#define PLATFORM_REGISTER(Name)                                                         \
    void PLATFORM_REGISTER_CAT(platformRegister_, Name)(::platform::Registry & r);      \
    void PLATFORM_REGISTER_CAT(platformRegister_, Name)([[maybe_unused]] ::platform::Registry & r)
// In a catalogue (or a test's own list): declares the block of another source file.
#define PLATFORM_REGISTERED(Name) void PLATFORM_REGISTER_CAT(platformRegister_, Name)(::platform::Registry & r)
// Calls a block declared with PLATFORM_REGISTERED.
#define PLATFORM_CALL_REGISTER(Name, registry) PLATFORM_REGISTER_CAT(platformRegister_, Name)(registry)
// In a catalogue's table: the entry of a block declared with PLATFORM_REGISTERED.
#define PLATFORM_CATALOGUE_ENTRY(Name) ::platform::CatalogueEntry{#Name, &PLATFORM_REGISTER_CAT(platformRegister_, Name)}
