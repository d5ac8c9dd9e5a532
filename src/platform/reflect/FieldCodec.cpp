/*
 * Does the shared work behind the field codecs for float arrays, object paths, hook call lists and
 * colours. The validate functions report problems through the FieldContext and return nothing, so
 * one pass can collect several errors. The apply and read functions report nothing themselves:
 * they skip or fall back where they can and otherwise count on validation having passed. Hook
 * validation and hook application both resolve names through findMethod, so a method name means
 * the same thing in both passes.
 */
#include "platform/reflect/FieldCodec.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/scene/Component.hpp"

#include <fmt/format.h>

namespace platform {

std::string jsonKindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        // Both spellings are one kind to a designer: the parser stores 5 as unsigned and -5 as
        // signed.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

void expectedError(FieldContext& ctx, std::string_view expected, const nlohmann::json& got) {
    ctx.error(fmt::format("expected {}, got {}", expected, jsonKindName(got)));
}

namespace codec {

std::string outOfRange(const nlohmann::json& got) {
    return fmt::format("expected a number from {} to {}, got {}", -kMaxDesignerNumber, kMaxDesignerNumber,
                       jsonPreview(got));
}

// Elements are written as they pass, so a false return can leave out partly filled. The caller
// provides room for maxCount floats. With fewer elements the rest keeps its earlier values: [1, 2]
// read with bounds 2 and 3 does not touch out[2].
bool readFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto v = jsonFloat(j[i]);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

void validateFloats(const nlohmann::json& j, FieldContext& ctx, std::size_t minCount, std::size_t maxCount,
                    std::string_view what) {
    // The values are thrown away and only the verdict counts. Four floats fit the longest list
    // asked for here, a colour with alpha; a larger maxCount needs a larger buffer.
    float scratch[4];
    if (!readFloats(j, scratch, minCount, maxCount)) ctx.error(fmt::format("expected {} (numbers from {} to {}), got {}", what, -kMaxDesignerNumber,
                              kMaxDesignerNumber, jsonPreview(j)));
}

void validatePath(const nlohmann::json& j, FieldContext& ctx, const FieldContext::ComponentTest& test,
                  std::type_index type) {
    // Null is a valid way to leave a reference unset.
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "an object path (string) or null", j);
    const std::string path = j.get<std::string>();
    // Asking first without a test separates a wrong path from a right path whose object lacks the
    // component, so each gets its own message.
    if (!ctx.hasObject(path, {})) return ctx.error(fmt::format("no object at '{}'", path));
    if (test && !ctx.hasObject(path, test))
        ctx.error(fmt::format("the object at '{}' has no {} component", path, componentTypeName(ctx.registry(), type)));
}

namespace {
// Returns null when the name does not resolve. On success a null typeOut means the method belongs
// to the object itself, and callers then look for no component.
const MethodInfo* findMethod(const Registry* registry, std::string_view name, const ComponentType** typeOut) {
    *typeOut = nullptr;
    if (!registry) return nullptr;
    const Registry& r = *registry;
    if (const MethodInfo* m = r.objectMethod(name)) return m;
    // Splits at the first dot: "Door.Open" looks up type "Door" and its method "Open".
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const ComponentType* t = r.find(name.substr(0, dot));
    if (!t) return nullptr;
    *typeOut = t;
    return t->method(name.substr(dot + 1));
}

// Int goes through jsonInt32, so 3000000000 is refused although it is a JSON integer. Float also
// takes integers such as 2, but Bool does not take 0 or 1.
bool argMatches(ArgKind kind, const nlohmann::json& a) {
    switch (kind) {
        case ArgKind::None: return a.is_null();
        case ArgKind::Bool: return a.is_boolean();
        case ArgKind::Int: return jsonInt32(a).has_value();
        case ArgKind::Float: return jsonFloat(a).has_value();
        case ArgKind::String: return a.is_string();
        case ArgKind::Object: return a.is_object() && a.contains("object") && a["object"].is_string();
    }
    return false;
}
}  // namespace

void validateHook(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_array()) return expectedError(ctx, "a list of calls", j);
    for (std::size_t i = 0; i < j.size(); ++i) {
        ContextPath at(ctx, std::to_string(i));
        const auto& call = j[i];
        // Presence and type are tested before the get calls below, which throw on a value that is
        // not a string.
        if (!call.is_object() || !call.contains("target") || !call["target"].is_string() ||
            !call.contains("method") || !call["method"].is_string()) {
            ctx.error(R"(expected a call {"target": PATH, "method": "Type.Method", "arg": VALUE})");
            continue;
        }
        // An unknown key does not end the checks of this call, so a misspelt key and a bad target
        // can be reported together.
        for (auto& [key, value] : call.items())
            if (key != "target" && key != "method" && key != "arg") ctx.error(fmt::format("unknown key '{}' in a call", key));
        const std::string target = call["target"].get<std::string>();
        const std::string methodName = call["method"].get<std::string>();
        const ComponentType* type = nullptr;
        const MethodInfo* m = findMethod(ctx.registry(), methodName, &type);
        if (!m) {
            ContextPath mp(ctx, "method");
            ctx.error(fmt::format("unknown method '{}' (expected Type.Method of a registered component, or SceneObject.SetActive)", methodName));
            continue;
        }
        {
            // The block limits how long "target" stays on the error path: it is popped before
            // "arg" is pushed, and also when continue leaves early.
            ContextPath tp(ctx, "target");
            if (!ctx.hasObject(target, {})) {
                ctx.error(fmt::format("no object at '{}'", target));
                continue;
            }
            if (type && !ctx.hasObject(target, type->isInstance))
                ctx.error(fmt::format("the object at '{}' has no {} component for '{}'", target, type->name, methodName));
        }
        // A missing "arg" counts as null, which is what a method without an argument expects.
        const nlohmann::json arg = call.contains("arg") ? call["arg"] : nlohmann::json(nullptr);
        if (!argMatches(m->arg, arg)) {
            ContextPath ap(ctx, "arg");
            ctx.error(fmt::format("'{}' takes {}, got {}", methodName, argKindName(m->arg), jsonKindName(arg)));
        } else if (m->checkArg) {
            ContextPath ap(ctx, "arg");
            m->checkArg(arg, ctx);
        }
        // The shape is tested again because this point is also reached after a mismatch, where
        // reading arg["object"] would not be valid.
        if (m->arg == ArgKind::Object && argMatches(m->arg, arg)) {
            ContextPath ap(ctx, "arg");
            const std::string p = arg["object"].get<std::string>();
            if (!ctx.hasObject(p, {})) ctx.error(fmt::format("no object at '{}'", p));
        }
    }
}

// Replaces whatever the hook held; null data leaves it empty. A call whose target, method or
// component cannot be found is dropped without a message, since validateHook reports those cases.
void applyHook(EventHook& hook, const nlohmann::json& j, FieldContext& ctx) {
    hook.clear();
    if (!j.is_array()) return;
    for (const auto& call : j) {
        EventHook::Call c;
        c.targetPath = call.value("target", "");
        c.methodName = call.value("method", "");
        const ComponentType* type = nullptr;
        c.method = findMethod(ctx.registry(), c.methodName, &type);
        SceneObject* target = ctx.object(c.targetPath);
        if (!target || !c.method) continue;
        c.target = target->handle();
        if (type) {
            // The first component that is of the type or a subclass receives the call, in the
            // order the object lists them.
            for (auto& comp : target->components())
                if (type->isInstance(*comp)) {
                    c.component = comp.get();
                    break;
                }
            if (!c.component) continue;
        }
        const nlohmann::json arg = call.contains("arg") ? call["arg"] : nlohmann::json(nullptr);
        // The kind records which member of the argument is in use; dumpHook switches on it.
        c.arg.kind = c.method->arg;
        switch (c.method->arg) {
            case ArgKind::None: break;
            // The bool, string and object reads throw on a wrong JSON type, while Int and Float
            // fall back to 0.
            case ArgKind::Bool: c.arg.b = arg.get<bool>(); break;
            case ArgKind::Int: c.arg.i = jsonInt32(arg).value_or(0); break;
            case ArgKind::Float: c.arg.f = jsonFloat(arg).value_or(0.f); break;
            case ArgKind::String: c.arg.s = arg.get<std::string>(); break;
            case ArgKind::Object:
                // If the object is not found the call is still added, with its object handle left
                // at the default.
                if (SceneObject* o = ctx.object(arg["object"].get<std::string>())) c.arg.object = o->handle();
                break;
        }
        hook.addCall(std::move(c));
    }
}

nlohmann::json dumpHook(const EventHook& hook) {
    // Starting from an explicit array makes an empty hook dump as [] rather than null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : hook.calls()) {
        // The target is written as the path text stored in the call. An object argument is
        // resolved through its handle instead, so it shows that object's current path.
        nlohmann::json call{{"target", c.targetPath}, {"method", c.methodName}};
        switch (c.arg.kind) {
            case ArgKind::None: break;
            case ArgKind::Bool: call["arg"] = c.arg.b; break;
            case ArgKind::Int: call["arg"] = c.arg.i; break;
            case ArgKind::Float: call["arg"] = c.arg.f; break;
            case ArgKind::String: call["arg"] = c.arg.s; break;
            case ArgKind::Object: call["arg"] = {{"object", dumpObjectPath(ObjectTable::resolve(c.arg.object))}}; break;
        }
        out.push_back(std::move(call));
    }
    return out;
}

nlohmann::json dumpObjectPath(const SceneObject* o) { return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr); }

void validateColor(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The sizes include the '#': 7 is six digits, 9 is eight. The digit search starts at index
        // 1 to step over it.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) ctx.error(fmt::format("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"{}\"", s));
        return;
    }
    validateFloats(j, ctx, 3, 4, "a colour [r, g, b] or [r, g, b, a] from 0 to 1 or \"#rrggbb\"");
}

// A string must already have passed validateColor, because stoi throws on text that is not
// hexadecimal. "#ff8000" gives r = 255/255 = 1, g = 128/255, about 0.502, b = 0 and alpha 1.
Color readColor(const nlohmann::json& j) {
    Color c;
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.f; };
        c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
        return c;
    }
    // Reading through &c.r relies on r, g, b and a being adjacent floats in that order. Three
    // numbers leave alpha as Color initialises it.
    readFloats(j, &c.r, 3, 4);
    return c;
}

}  // namespace codec
}  // namespace platform
