/*
 * Converts designer fields between JSON and C++ values through one FieldCodec specialization per
 * supported type. ComponentBuilder::field picks the codec from the member's type and stores its
 * three functions in a FieldInfo. validate reports problems through the FieldContext and writes no
 * value; apply expects JSON that has passed validate and mostly falls back silently when it has
 * not. Vector codecs hand each element to the element type's codec, and enum codecs read names
 * from a slot shared by the whole program, so an enumeration must be registered before its fields
 * are read.
 */
#pragma once
// FieldCodec<T>: reads a designer field of type T from JSON (validate, then
// apply) and writes its current value back out (dump).
#include "platform/reflect/JsonValue.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/math/Vec.hpp"
#include "platform/reflect/FieldContext.hpp"
#include "platform/scene/Ref.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

class Registry;
class TemplateAsset;

// A template (prefab) named in data; instantiate it through the runtime.
struct TemplateRef {
    // Stays null when the template is not found, even though name then still holds what the data
    // asked for; test the reference with operator bool, not by its name.
    const TemplateAsset* asset = nullptr;
    std::string name;
    explicit operator bool() const { return asset != nullptr; }
};

// A value's position in the list is also its number, so the C++ enumerators must count up from 0
// without gaps, in the same order as the names.
struct EnumInfo {
    std::string name;
    std::vector<std::string> values;  // value i is named values[i]
};
// The value names of one enumeration type, set when it is registered.
template <class E>
struct EnumNames {
    // An empty name list counts as unregistered. The pointer refers to the static slot, so it
    // stays valid, but a later set() changes what it shows.
    static const EnumInfo* get() { return slot().values.empty() ? nullptr : &slot(); }
    static void set(EnumInfo info) { slot() = std::move(info); }

private:
    // A local static is built on first use, so registration does not depend on the initialization
    // order of globals.
    static EnumInfo& slot() {
        static EnumInfo info;
        return info;
    }
};
// The registered name of a component type, for messages (the C++ name when unregistered).
std::string componentTypeName(const Registry* registry, std::type_index type);

// "string", "number", ... for messages.
std::string jsonKindName(const nlohmann::json& j);
void expectedError(FieldContext& ctx, std::string_view expected, const nlohmann::json& got);

namespace codec {
// "expected a number from -1000000 to 1000000, got 1e+39"
std::string outOfRange(const nlohmann::json& got);
bool readFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount);
void validateFloats(const nlohmann::json& j, FieldContext& ctx, std::size_t minCount, std::size_t maxCount,
                    std::string_view what);
void validatePath(const nlohmann::json& j, FieldContext& ctx, const FieldContext::ComponentTest& test,
                  std::type_index type);
void validateHook(const nlohmann::json& j, FieldContext& ctx);
void applyHook(EventHook& hook, const nlohmann::json& j, FieldContext& ctx);
nlohmann::json dumpHook(const EventHook& hook);
nlohmann::json dumpObjectPath(const SceneObject* o);
void validateColor(const nlohmann::json& j, FieldContext& ctx);
Color readColor(const nlohmann::json& j);
}  // namespace codec

// Declared without a body: registering a field of a type that has no specialization fails at
// compile time.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_boolean()) expectedError(ctx, "true or false", j);
    }
    // get<bool>() throws on any other JSON type, so validate has to come first; 0 and 1 are
    // refused there too.
    static void apply(bool& v, const nlohmann::json& j, FieldContext&) { v = j.get<bool>(); }
    static nlohmann::json dump(bool v) { return v; }
};

template <>
struct FieldCodec<int32_t> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        // Returning here keeps a wrong type to one message; jsonInt32 would also fail on it and
        // add a range error. A value written 2.0 is a float to the JSON library and is refused.
        if (!j.is_number_integer()) return expectedError(ctx, "an integer", j);
        if (!jsonInt32(j)) ctx.error(fmt::format("expected a 32-bit integer, {} is out of range", jsonPreview(j)));
    }
    static void apply(int32_t& v, const nlohmann::json& j, FieldContext&) { v = jsonInt32(j).value_or(0); }
    static nlohmann::json dump(int32_t v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_number()) return expectedError(ctx, "a number", j);
        // jsonFloat applies its default limit of 1e6: 1000000 passes, 1000001 is refused although
        // a float could hold it.
        if (!jsonFloat(j)) ctx.error(codec::outOfRange(j));
    }
    static void apply(float& v, const nlohmann::json& j, FieldContext&) { v = jsonFloat(j).value_or(0.f); }
    // The float widens to double in JSON, so 0.1f is dumped as 0.10000000149011612.
    static nlohmann::json dump(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_string()) expectedError(ctx, "a string", j);
    }
    static void apply(std::string& v, const nlohmann::json& j, FieldContext&) { v = j.get<std::string>(); }
    static nlohmann::json dump(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        codec::validateFloats(j, ctx, 2, 2, "[x, y]");
    }
    // The address of x serves as the start of a float array, so y must directly follow x in Vec2
    // (and z follow y in Vec3).
    static void apply(Vec2& v, const nlohmann::json& j, FieldContext&) { codec::readFloats(j, &v.x, 2, 2); }
    static nlohmann::json dump(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        codec::validateFloats(j, ctx, 2, 3, "[x, y] or [x, y, z]");
    }
    static void apply(Vec3& v, const nlohmann::json& j, FieldContext&) {
        // Clears z first: with [3, 4] only x and y are read, and z would otherwise keep the value
        // it had before.
        v = {};
        codec::readFloats(j, &v.x, 2, 3);
    }
    static nlohmann::json dump(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) { codec::validateColor(j, ctx); }
    static void apply(Color& v, const nlohmann::json& j, FieldContext&) { v = codec::readColor(j); }
    static nlohmann::json dump(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const EnumInfo* info() { return EnumNames<E>::get(); }
    // Turns a number or an exact, case-sensitive name into an index, or -1. With three values, 2
    // gives 2, while 3 and -1 give -1; without registered names everything gives -1.
    static int indexOf(const nlohmann::json& j) {
        const EnumInfo* e = info();
        if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            return v >= 0 && e && v < static_cast<int64_t>(e->values.size()) ? static_cast<int>(v) : -1;
        }
        if (j.is_string() && e)
            for (std::size_t i = 0; i < e->values.size(); ++i)
                if (e->values[i] == j.get<std::string>()) return static_cast<int>(i);
        return -1;
    }
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (indexOf(j) >= 0) return;
        const EnumInfo* e = info();
        std::string names;
        if (e)
            for (auto& n : e->values) names += (names.empty() ? "" : ", ") + n;
        ctx.error("expected one of " + names + " (or its number), got " + jsonPreview(j));
    }
    // Needs validated data: an unknown name makes indexOf return -1, which would be cast into the
    // enum unchecked.
    static void apply(E& v, const nlohmann::json& j, FieldContext&) { v = static_cast<E>(indexOf(j)); }
    static nlohmann::json dump(E v) {
        const EnumInfo* e = info();
        // A negative enumerator becomes a huge index here, fails the bounds test below and is
        // written as a number instead of reading past the names.
        const auto i = static_cast<std::size_t>(v);
        if (e && i < e->values.size()) return e->values[i];
        return static_cast<int64_t>(i);
    }
};

template <>
struct FieldCodec<EventHook> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) { codec::validateHook(j, ctx); }
    static void apply(EventHook& v, const nlohmann::json& j, FieldContext& ctx) { codec::applyHook(v, j, ctx); }
    static nlohmann::json dump(const EventHook& v) { return codec::dumpHook(v); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    // SceneObject gets an empty test because there is no component to look for; for other types
    // the dynamic_cast also accepts subclasses of T.
    static FieldContext::ComponentTest test() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return {};
        else
            return [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        codec::validatePath(j, ctx, test(), typeid(T));
    }
    static void apply(Ref<T>& v, const nlohmann::json& j, FieldContext& ctx) {
        // Resets first, so null in the data, or a path without an object, leaves the reference
        // empty instead of pointing at its earlier target.
        v.reset();
        if (!j.is_string()) return;
        SceneObject* o = ctx.object(j.get<std::string>());
        if (!o) return;
        if constexpr (std::is_same_v<T, SceneObject>)
            v.reset(o);
        else
            v.reset(o->getComponent<T>());
    }
    // Writes the path of the owning object even for a component reference; T tells apply which
    // component to fetch from it again.
    static nlohmann::json dump(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return codec::dumpObjectPath(v.get());
        else
            return codec::dumpObjectPath(v ? &v->object() : nullptr);
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) return;
        if (!j.is_string()) return expectedError(ctx, "a template name", j);
        // The result is dropped: the call is made for the error findTemplate reports when the name
        // is unknown. Null was accepted above as "no template".
        ctx.findTemplate(j.get<std::string>());
    }
    static void apply(TemplateRef& v, const nlohmann::json& j, FieldContext& ctx) {
        v = {};
        if (!j.is_string()) return;
        v.name = j.get<std::string>();
        v.asset = ctx.findTemplate(v.name);
    }
    static nlohmann::json dump(const TemplateRef& v) {
        // Goes by asset, not name, so a name that found no template is dumped as null.
        return v.asset ? nlohmann::json(v.name) : nlohmann::json(nullptr);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return expectedError(ctx, "an array", j);
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A whole number in range needs no place for a message: long lists of them (a tile
            // layer's cells) are checked without building one pointer per element.
            if constexpr (std::is_same_v<T, int32_t>)
                if (j[i].is_number_integer() && jsonInt32(j[i])) continue;
            // Lives for one iteration: its destructor pops the index, so an error in element 2 is
            // reported under "/2" and the next element starts from the array's own place.
            ContextPath at(ctx, std::to_string(i));
            FieldCodec<T>::validate(j[i], ctx);
        }
    }
    static void apply(std::vector<T>& v, const nlohmann::json& j, FieldContext& ctx) {
        // Without the clear, resize would keep old elements and their state for apply to write
        // over. The elements need a default constructor, and T cannot be bool, since vector<bool>
        // has no bool& to hand out.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::apply(v[i], j[i], ctx);
    }
    static nlohmann::json dump(const std::vector<T>& v) {
        // Starts as an explicit array because a default json is null, and an empty vector would
        // then be dumped as something validate refuses.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(FieldCodec<T>::dump(e));
        return out;
    }
};

}  // namespace platform
