#pragma once
// The physics block of a scene file's settings, read into a definition with
// every default set:
//
//   "settings": {"physics": {"gravity": [0, -9.81],
//                            "ignore": [["Pickup", "Enemy"], ["Player", "Player"]]}}
//
// "ignore" lists pairs of layer names whose colliders never touch (no contacts,
// no trigger events); every other pair of layers collides.
#include "platform/data/LayerTable.hpp"
#include "platform/math/Vec.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which layers touch which: bit j of rows[i] set = colliders on layers i and j
// make contacts. Kept symmetric.
struct LayerMatrix {
    std::array<uint32_t, LayerTable::kCount> rows;

    LayerMatrix() { rows.fill(0xFFFFFFFFu); }
    bool collide(int a, int b) const { return (rows[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u; }
    void set(int a, int b, bool collide);
};

struct PhysicsSettings {
    Vec2 gravity{0.f, -9.81f};  // m/s²
    LayerMatrix layers;         // every pair collides unless ignored

    // Reads a scene's "settings" object. Problems are appended to `errors`, one
    // line each, "<where>: /settings/physics/...: what"; what is readable is kept.
    static PhysicsSettings read(const nlohmann::json& sceneSettings, const LayerTable& layers, std::string_view where,
                                std::vector<std::string>& errors);
};

}  // namespace platform
