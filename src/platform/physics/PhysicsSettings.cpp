/*
 * Reads the physics block of a scene's settings into gravity and a layer matrix, collecting
 * problems instead of stopping at the first. The same read() serves two callers: the settings
 * check registered at the end, which keeps only the errors, and the physics world, which uses the
 * result. Ignored layer pairs are cleared one by one from a matrix that starts with every pair
 * colliding.
 */
#include "platform/physics/PhysicsSettings.hpp"

#include "platform/reflect/JsonValue.hpp"
#include "platform/physics/LayerMask.hpp"  // knownLayerNames
#include "platform/reflect/Registry.hpp"

#include "platform/data/NearestName.hpp"

#include <fmt/format.h>

namespace platform {

void LayerMatrix::set(int a, int b, bool collide) {
    // The & 31 keeps shifts and row indices in range by wrapping: 32 becomes 0 and -1 becomes 31.
    const uint32_t bitA = 1u << (a & 31), bitB = 1u << (b & 31);
    auto& rowA = rows[static_cast<std::size_t>(a & 31)];
    auto& rowB = rows[static_cast<std::size_t>(b & 31)];
    // Both rows change together so that collide(a, b) equals collide(b, a). set(3, 8, false)
    // clears bit 8 of row 3 and bit 3 of row 8; for a == b both lines do the same work on one row.
    rowA = collide ? rowA | bitB : rowA & ~bitB;
    rowB = collide ? rowB | bitA : rowB & ~bitA;
}

PhysicsSettings PhysicsSettings::read(const nlohmann::json& sceneSettings, const LayerTable& layers,
                                      std::string_view where, std::vector<std::string>& errors) {
    PhysicsSettings out;
    auto fail = [&](std::string_view pointer, const std::string& what) {
        errors.push_back(fmt::format("{}: /settings/physics{}: {}", where, pointer, what));
    };
    // A scene without a physics block is valid and gets the defaults without an error. The
    // contains() test must come first, because [] on a const JSON object requires the key to
    // exist.
    if (!sceneSettings.is_object() || !sceneSettings.contains("physics")) return out;
    const nlohmann::json& p = sceneSettings["physics"];
    if (!p.is_object()) {
        fail("", "expected an object {\"gravity\": [x, y], \"ignore\": [[layer, layer], ...]}");
        return out;
    }
    for (auto& [key, value] : p.items())
        if (key != "gravity" && key != "ignore") fail("/" + key, "unknown key (expected gravity, ignore)");

    if (p.contains("gravity")) {
        const nlohmann::json& g = p["gravity"];
        // Gravity is taken whole or not at all: [0, "x"] keeps both default components, not just
        // the second.
        if (g.is_array() && g.size() == 2 && jsonFloat(g[0]) && jsonFloat(g[1]))
            out.gravity = {*jsonFloat(g[0]), *jsonFloat(g[1])};
        else
            fail("/gravity", fmt::format("expected [x, y] in m/s² (numbers), got {}", jsonPreview(g)));
    }

    if (p.contains("ignore")) {
        const nlohmann::json& list = p["ignore"];
        if (!list.is_array()) {
            fail("/ignore", fmt::format("expected a list of layer pairs [[\"A\", \"B\"], ...], got {}", jsonPreview(list)));
            // Gravity read above is kept although the list is unusable.
            return out;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& pair = list[i];
            const std::string at = "/ignore/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2) {
                fail(at, fmt::format("expected a pair of layer names [\"A\", \"B\"], got {}", jsonPreview(pair)));
                continue;
            }
            // -1 marks a name that was not resolved. Both names are looked at even if the first
            // fails, so one pass reports both mistakes.
            int index[2] = {-1, -1};
            for (std::size_t k = 0; k < 2; ++k) {
                const std::string atK = at + "/" + std::to_string(k);
                if (!pair[k].is_string()) {
                    fail(atK, fmt::format("expected a layer name, got {}", jsonPreview(pair[k])));
                    continue;
                }
                index[k] = layers.indexOf(pair[k].get<std::string>());
                if (index[k] < 0)
                    fail(atK,
                         fmt::format("unknown layer '{}' (layers: {}){}", pair[k].get<std::string>(),
                                     knownLayerNames(layers), didYouMean(pair[k].get<std::string>(), layers.names())));
            }
            // A half-known pair changes nothing. A pair naming one layer twice stops that layer's
            // colliders from touching each other.
            if (index[0] >= 0 && index[1] >= 0) out.layers.set(index[0], index[1], false);
        }
    }
    return out;
}

}  // namespace platform

// Physics reads its own block of a scene's settings, so a bad layer name refuses the scene at load.
PLATFORM_REGISTER(PhysicsSettings) {
    // The definition read here is thrown away; only the lines appended to `errors` matter to this
    // check.
    r.settingsCheck([](const nlohmann::json& settings, const platform::LayerTable& layers, std::string_view where,
                       std::vector<std::string>& errors) {
        (void)platform::PhysicsSettings::read(settings, layers, where, errors);
    });
}
