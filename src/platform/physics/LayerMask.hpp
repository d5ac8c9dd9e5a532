#pragma once
// A set of the 32 named layers as a bit mask (bit i = layer i), for physics
// queries and designer fields such as a ground probe's layers.
//
// In data a mask is a list of layer names, ["Ground", "Block"], or a plain bit
// mask number (264 = layers 3 and 8). Names are checked against the game's layer
// table (assets/layers.json) when the data is checked.
#include "platform/reflect/FieldCodec.hpp"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LayerTable;

struct LayerMask {
    static constexpr uint32_t kNothing = 0;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    uint32_t bits = 0;

    static constexpr uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    constexpr bool contains(int layer) const { return (bits & bit(layer)) != 0; }

    // The mask of the named layers; names the table does not know are left out
    // and, when `unknown` is given, appended to it.
    static LayerMask fromNames(const LayerTable& layers, std::initializer_list<std::string_view> names,
                               std::vector<std::string>* unknown = nullptr);
    static LayerMask fromNames(const LayerTable& layers, const std::vector<std::string>& names,
                               std::vector<std::string>* unknown = nullptr);
    // "Ground, Block" or "Nothing" / "Everything", for messages.
    std::string describe(const LayerTable& layers) const;

    friend bool operator==(LayerMask, LayerMask) = default;
};

// "Default, Water, Ground" : the layers that have names, for messages.
std::string knownLayerNames(const LayerTable& layers);

template <>
struct FieldCodec<LayerMask> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(LayerMask& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json dump(const LayerMask& v) { return v.bits; }
};

}  // namespace platform
