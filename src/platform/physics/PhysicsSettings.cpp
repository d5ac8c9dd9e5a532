/*
 * Turns a scene's physics block into gravity and a symmetric layer matrix, starting from the
 * defaults and changing only what reads well. A problem adds a line to the caller's error list and
 * reading goes on, so one pass can report several. The same read runs as the settings check
 * registered below, where only the errors matter, and when a PhysicsWorld is built, where the
 * result is used.
 */
#include "platform/physics/PhysicsSettings.hpp"

#include "platform/reflect/JsonValue.hpp"
#include "platform/physics/LayerMask.hpp"  // knownLayerNames
#include "platform/reflect/Registry.hpp"

#include "platform/data/JsonReader.hpp"
#include "platform/data/NearestName.hpp"

#include <fmt/format.h>

namespace platform {

void LayerMatrix::set(int a, int b, bool collide) {
    // The mask keeps shift and index within 0 to 31, as collide() does: 33 lands on layer 1.
    const uint32_t bitA = 1u << (a & 31), bitB = 1u << (b & 31);
    auto& rowA = rows[static_cast<std::size_t>(a & 31)];
    auto& rowB = rows[static_cast<std::size_t>(b & 31)];
    // Both rows change, so the answer is the same whichever layer is named first: set(3, 8, false)
    // clears bit 8 of row 3 and bit 3 of row 8. With a equal to b, the second write repeats the
    // first.
    rowA = collide ? rowA | bitB : rowA & ~bitB;
    rowB = collide ? rowB | bitA : rowB & ~bitA;
}

PhysicsSettings PhysicsSettings::read(const nlohmann::json& sceneSettings, const LayerTable& layers,
                                      std::string_view where, std::vector<std::string>& errors) {
    PhysicsSettings out;
    // A scene without a physics block is valid and gets the defaults, with no error.
    if (!sceneSettings.is_object() || !sceneSettings.contains("physics")) return out;
    JsonErrors report(std::string(where), errors);
    const JsonCursor p(sceneSettings["physics"], report, "/settings/physics");
    if (!p.object("an object {\"gravity\": [x, y], \"ignore\": [[layer, layer], ...]}", {"gravity", "ignore"}))
        return out;

    if (const auto g = p.find("gravity")) {
        const nlohmann::json& v = g->value();
        if (v.is_array() && v.size() == 2 && jsonFloat(v[0]) && jsonFloat(v[1]))
            out.gravity = {*jsonFloat(v[0]), *jsonFloat(v[1])};
        else
            g->expected("[x, y] in m/s² (numbers)");
    }

    const auto list = p.find("ignore");
    if (!list || !list->array("a list of layer pairs [[\"A\", \"B\"], ...]")) return out;
    for (std::size_t i = 0; i < list->value().size(); ++i) {
        const JsonCursor pair = (*list)[i];
        if (!pair.value().is_array() || pair.value().size() != 2) {
            pair.expected("a pair of layer names [\"A\", \"B\"]");
            continue;
        }
        // -1 stands for a name that did not resolve. Both names are looked up before the pair is
        // judged, so two unknown names give two errors.
        int index[2] = {-1, -1};
        for (std::size_t k = 0; k < 2; ++k) {
            const auto name = pair[k].string("a layer name");
            if (!name) continue;
            index[k] = layers.indexOf(*name);
            if (index[k] < 0)
                pair[k].fail(fmt::format("unknown layer '{}' (layers: {}){}", *name, knownLayerNames(layers),
                                         didYouMean(*name, layers.names())));
        }
        // A pair with one bad name is dropped whole; the other pairs still count.
        if (index[0] >= 0 && index[1] >= 0) out.layers.set(index[0], index[1], false);
    }
    return out;
}

}  // namespace platform

// Physics reads its own block of a scene's settings, so a bad layer name refuses the scene at load.
PLATFORM_REGISTER(PhysicsSettings) {
    r.settingsCheck([](const nlohmann::json& settings, const platform::LayerTable& layers, std::string_view where,
                       std::vector<std::string>& errors) {
        (void)platform::PhysicsSettings::read(settings, layers, where, errors);
    });
}
