/*
 * Reads a map, maps it to a scene and registers this as the loader for both map extensions. The
 * mapping keeps a list pairing scene pointers with descriptions of map elements. When a later
 * check complains about a scene pointer, that list is searched for the closest enclosing element
 * and the line is rewritten around its description. The rewriting therefore needs the mapping to
 * live as long as the loaded scene's explain callback.
 */
#include "platform/tiled/MapImporter.hpp"

#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace platform::tiled {

// The comparison is case-sensitive: "level.TMX" is not taken for a map.
bool isMapFile(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".tmx" || ext == ".tmj";
}

std::optional<SceneMapping> importMap(const std::string& path, AssetDatabase& assets, const MapRules& rules,
                                      std::vector<std::string>& errors, MapReader::FileSource files) {
    const std::size_t before = errors.size();
    MapReader reader(errors, std::move(files));
    auto map = reader.readMap(path);
    if (!map) return std::nullopt;
    (void)before;
    return mapToScene(*map, assets, rules, errors);
}

namespace {
// "/objects/2 (Things/Coin 1)/overrides" -> "/objects/2/overrides": the scene checks add names.
std::string stripNames(const std::string& ptr) {
    std::string out;
    for (std::size_t i = 0; i < ptr.size(); ++i) {
        if (ptr[i] == ' ' && i + 1 < ptr.size() && ptr[i + 1] == '(') {
            const auto close = ptr.find(')', i);
            if (close == std::string::npos) break;
            i = close;
            continue;
        }
        out += ptr[i];
    }
    return out;
}

// Undoes JSON pointer escaping in a single pass, so "a~1b" becomes "a/b" and "~01" becomes "~1"
// rather than "/".
std::string unescape(const std::string& segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '~' && i + 1 < segment.size() && (segment[i + 1] == '0' || segment[i + 1] == '1')) {
            out += segment[++i] == '0' ? '~' : '/';
        } else {
            out += segment[i];
        }
    }
    return out;
}

// The value at a JSON pointer of the scene, or null when it has none.
const nlohmann::json* valueAt(const nlohmann::json& scene, const std::string& pointer) {
    // Parsing a malformed pointer throws, and that is treated like a pointer that leads nowhere.
    try {
        const nlohmann::json::json_pointer p(pointer);
        return scene.contains(p) ? &scene.at(p) : nullptr;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

std::string remainder(const std::string& rest) {
    // "/overrides/MoneyScript/moneyToAdd..." -> "property 'MoneyScript.moneyToAdd'..."
    if (rest.starts_with("/overrides/")) {
        // 11 is the length of "/overrides/". The last slash parts component from field, and
        // slashes inside a component path are still escaped at this point:
        // "Pickup~1MoneyScript/moneyToAdd" becomes "Pickup/MoneyScript.moneyToAdd".
        const std::string tail = rest.substr(11);
        const auto slash = tail.rfind('/');
        if (slash != std::string::npos)
            return fmt::format(": property '{}.{}'", unescape(tail.substr(0, slash)), unescape(tail.substr(slash + 1)));
    }
    return rest.empty() ? "" : ": scene entry " + rest;
}
}  // namespace

bool explainInMapTerms(const SceneMapping& mapping, const std::string& label, std::string& e) {
    const std::string prefix = label + ": ";
    {
        // Lines without this label, or whose text after it is no pointer, are left untouched.
        if (!e.starts_with(prefix) || e.size() <= prefix.size() || e[prefix.size()] != '/') return false;
        // The pointer ends at the first ": " after it that is not inside a name.
        std::size_t end = prefix.size();
        // Names appear in parentheses and may contain ": " themselves, so the separator counts
        // only at depth 0.
        int depth = 0;
        for (; end + 1 < e.size(); ++end) {
            if (e[end] == '(') ++depth;
            if (e[end] == ')') --depth;
            if (depth == 0 && e[end] == ':' && e[end + 1] == ' ') break;
        }
        const std::string ptr = stripNames(e.substr(prefix.size(), end - prefix.size()));
        const std::pair<std::string, std::string>* best = nullptr;
        // The longest matching origin wins, being the most specific element. Comparing with a
        // trailing "/" keeps "/objects/1" from claiming "/objects/12".
        for (const auto& o : mapping.origins)
            if ((ptr == o.first || ptr.starts_with(o.first + "/")) && (!best || o.first.size() > best->first.size()))
                best = &o;
        if (!best) return false;
        std::string what = e.substr(end);
        // The value a check refused, as the map gave it, unless the check's own words show it.
        if (ptr.find("/overrides/") != std::string::npos) {
            // Objects and arrays are not quoted, and neither is a value whose text the message
            // already contains.
            const nlohmann::json* value = valueAt(mapping.scene, ptr);
            if (value && value->is_primitive() && what.find(value->dump()) == std::string::npos)
                what += fmt::format(" (the map gives {})", value->dump());
        }
        e = best->second + remainder(ptr.substr(best->first.size())) + what;
        return true;
    }
}

void installMapImport(AssetDatabase& assets, MapRules rules) {
    auto read = [rules = std::move(rules)](const std::string& path, AssetDatabase& db,
                                           std::vector<std::string>& errors) -> std::optional<AssetDatabase::SceneSource> {
        // The list may already hold faults from other files, so refusal is judged by whether it
        // grew.
        const std::size_t before = errors.size();
        auto mapping = importMap(path, db, rules, errors);
        if (!mapping) return std::nullopt;
        AssetDatabase::SceneSource out;
        out.refused = errors.size() != before;
        // Copied, not moved: the callback below takes over the mapping and still looks values up
        // in its scene. The path it captures must equal the label the checks put before their
        // lines.
        out.scene = mapping->scene;
        out.explain = [m = std::move(*mapping), path](std::string& line) { return explainInMapTerms(m, path, line); };
        return out;
    };
    assets.addSceneFormat(".tmx", read);
    assets.addSceneFormat(".tmj", read);
}

}  // namespace platform::tiled
