/*
 * Turns the JSON form of a layer mask into bits, and masks or layer tables into text for messages.
 * Checking and applying a field go through the same read(): validate() runs it with reporting on,
 * apply() runs it silently, so both accept exactly the same input. Layer names are resolved
 * through the layer table of the context's asset database. Entries that cannot be read are left
 * out and the remaining ones still count.
 */
#include "platform/physics/LayerMask.hpp"

#include "platform/data/AssetDatabase.hpp"

#include "platform/data/NearestName.hpp"

#include <fmt/format.h>

namespace platform {
namespace {

// The layer table of the data being read (null: names cannot be checked).
const LayerTable* tableOf(FieldContext& ctx) {
    AssetDatabase* a = ctx.assets();
    return a ? &a->layers() : nullptr;
}

// Reads the JSON form; reports problems through ctx when `report` is set.
LayerMask read(const nlohmann::json& j, FieldContext& ctx, bool report) {
    LayerMask m;
    if (j.is_number_integer()) {
        // An unsigned spelling past INT64_MAX would read back negative.
        const bool huge = j.is_number_unsigned() && j.get<uint64_t>() > LayerMask::kEverything;
        // For values past INT64_MAX this conversion is not meaningful, which is why `huge` is
        // tested first below. 4294967295 passes as the full mask; 4294967296 and -1 are refused
        // and leave the mask empty.
        const auto v = j.get<int64_t>();
        if (huge || v < 0 || v > static_cast<int64_t>(LayerMask::kEverything)) {
            if (report)
                ctx.error(fmt::format("expected a bit mask from 0 to {}, got {}", LayerMask::kEverything, jsonPreview(j)));
            return m;
        }
        m.bits = static_cast<uint32_t>(v);
        return m;
    }
    // A number with a fraction part, even 8.0, is not an integer to the JSON library and is
    // refused here.
    if (!j.is_array()) {
        if (report) expectedError(ctx, "a list of layer names or a bit mask number", j);
        return m;
    }
    const LayerTable* layers = tableOf(ctx);
    for (std::size_t i = 0; i < j.size(); ++i) {
        ContextPath at(ctx, std::to_string(i));
        if (!j[i].is_string()) {
            if (report) expectedError(ctx, "a layer name", j[i]);
            continue;
        }
        // Without a table a name adds no bit and raises no error, while entries that are not
        // strings are still reported above.
        if (!layers) continue;  // nothing to check the names against
        const std::string name = j[i].get<std::string>();
        const int index = layers->indexOf(name);
        if (index < 0) {
            if (report)
                ctx.error(fmt::format("unknown layer '{}' (layers: {}){}", name, knownLayerNames(*layers),
                                      didYouMean(name, layers->names())));
            continue;
        }
        // Or-ing makes repeated names harmless. With layers 3 and 8 named, the mask grows from 8
        // to 8 + 256 = 264.
        m.bits |= LayerMask::bit(index);
    }
    return m;
}

}  // namespace

LayerMask LayerMask::fromNames(const LayerTable& layers, std::initializer_list<std::string_view> names,
                               std::vector<std::string>* unknown) {
    LayerMask m;
    for (std::string_view n : names) {
        const int index = layers.indexOf(n);
        if (index >= 0)
            m.bits |= bit(index);
        else if (unknown)
            unknown->emplace_back(n);
    }
    return m;
}

LayerMask LayerMask::fromNames(const LayerTable& layers, const std::vector<std::string>& names,
                               std::vector<std::string>* unknown) {
    return LayerMask{layers.mask(names, unknown)};
}

std::string LayerMask::describe(const LayerTable& layers) const {
    if (bits == kNothing) return "Nothing";
    if (bits == kEverything) return "Everything";
    std::string out;
    for (int i = 0; i < LayerTable::kCount; ++i) {
        if (!contains(i)) continue;
        if (!out.empty()) out += ", ";
        // A set layer without a name shows as its number: bits 264 with only layer 3 named
        // "Ground" gives "Ground, 8".
        out += layers.name(i).empty() ? std::to_string(i) : layers.name(i);
    }
    return out;
}

std::string knownLayerNames(const LayerTable& layers) {
    std::string out;
    for (int i = 0; i < LayerTable::kCount; ++i) {
        if (layers.name(i).empty()) continue;
        if (!out.empty()) out += ", ";
        out += layers.name(i);
    }
    return out;
}

void FieldCodec<LayerMask>::validate(const nlohmann::json& j, FieldContext& ctx) { read(j, ctx, true); }

void FieldCodec<LayerMask>::apply(LayerMask& v, const nlohmann::json& j, FieldContext& ctx) {
    // The old value is replaced even when nothing could be read, in which case the mask becomes
    // empty.
    v = read(j, ctx, false);  // checked before anything was created
}

}  // namespace platform
