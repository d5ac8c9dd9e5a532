/*
 * Helpers shared by the mapping code: wording for fault messages, and conversion of pictures,
 * property values and tints into what the scene uses. Failures of picture lookup are recorded
 * here, while value conversion hands its reason back for the caller to report with its own
 * context.
 */
#include "platform/tiled/MapContext.hpp"

#include "platform/tiled/MapReader.hpp"
#include "platform/tiled/MapValues.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace platform::tiled {

std::string describe(const Layer& l) { return fmt::format("layer '{}' (id {})", l.name, l.id); }
std::string describe(const TiledObject& o) {
    return fmt::format("object {}{}", o.id, o.name.empty() ? "" : " '" + o.name + "'");
}
std::string describe(const Layer& l, const TiledObject& o) { return describe(l) + ": " + describe(o); }

std::string MapContext::picture(const std::string& folder, const std::string& file, const Where& w,
                                const std::string& owner) {
    if (file.empty()) {
        fail(w, fmt::format("{}: no picture", owner));
        return {};
    }
    std::string why;
    std::string name = assetName(assets, resolvePath(folder, file), why);
    if (name.empty()) fail(w, fmt::format("{}: picture '{}': {}", owner, file, why));
    return name;
}

bool MapContext::value(const Property& p, nlohmann::json& out, std::string& why) {
    // Object references are resolved through the names table, so the names must have been given
    // before any property is converted.
    return propertyValue(
        p, assets, [this](long long id, nlohmann::json& path) { return names.referenceTo(id, path); }, out, why);
}

std::string tilesetIdRanges(const TiledMap& map) {
    std::string out;
    for (const auto& t : map.tilesets) {
        if (!t) continue;
        // A picture collection's ids may have gaps; its highest id bounds the range.
        int last = t->tileCount - 1;
        // With tileCount 3, ids 0, 4 and 9 and a first id of 49, last becomes 9 and the text reads
        // 49 to 58.
        if (t->image.empty())
            for (const auto& [id, tile] : t->tiles) last = std::max(last, id);
        out += out.empty() ? "the map's tilesets hold ids: " : ", ";
        out += last < 0 ? fmt::format("'{}' none", t->name)
                        : fmt::format("'{}' {} to {}", t->name, t->firstGid, t->firstGid + last);
        // Checked after appending, so the list stops growing soon after 200 characters but never
        // cuts an entry in half.
        if (out.size() > 200) break;
    }
    return out.empty() ? " (the map has no tileset)" : " (" + out + ")";
}

// An empty converted colour counts as opaque white. A converted "#ff800080" with alpha 0.5 gives
// about [1, 0.5, 0, 0.25], as the tint's own alpha multiplies the layer's.
nlohmann::json layerTint(const std::string& editorTint, double alpha) {
    double r = 1, g = 1, b = 1, a = 1;
    const std::string c = gameColor(editorTint);
    if (!c.empty()) {
        auto byte = [&](std::size_t at) { return std::stoi(c.substr(at, 2), nullptr, 16) / 255.0; };
        r = byte(1);
        g = byte(3);
        b = byte(5);
        if (c.size() == 9) a = byte(7);
    }
    return nlohmann::json::array({r, g, b, a * alpha});
}

}  // namespace platform::tiled
