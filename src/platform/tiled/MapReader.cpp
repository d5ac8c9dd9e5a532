/*
 * Reads a map, its external tilesets and its object templates, and picks the JSON or XML parser by
 * extension. Text comes through one replaceable source. Tilesets and templates go into caches
 * keyed by path, where a failed read stays as an empty entry, so that a second request neither
 * reads the file nor reports it again. An external file's read error is headed by the place that
 * names it, the map's own by its path.
 */
#include "platform/tiled/MapReader.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/data/NearestName.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace platform::tiled {
namespace fs = std::filesystem;

const Property* findProperty(const Properties& props, std::string_view name) {
    for (const Property& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

// Masking the gid first lets a flipped tile find the same tileset as a plain one. With first ids 1
// and 101, gid 105 falls to the second set with local id 4; a grid there needs a tile count of at
// least 5, or the answer is null. `localId` is written only on success.
const Tileset* TiledMap::tilesetFor(uint32_t gid, int* localId) const {
    const uint32_t id = gid & kGidMask;
    if (id == 0) return nullptr;
    // The last tileset whose first id is not above the gid.
    const Tileset* found = nullptr;
    // The whole list is scanned, so the tilesets need not be sorted by first id.
    for (const auto& t : tilesets)
        if (t && static_cast<uint32_t>(t->firstGid) <= id && (!found || t->firstGid > found->firstGid)) found = t.get();
    if (!found) return nullptr;
    const int local = static_cast<int>(id - static_cast<uint32_t>(found->firstGid));
    // A collection's ids may have gaps; a grid's stop at its tile count.
    const bool known = found->image.empty() ? found->tile(local) != nullptr : local < found->tileCount;
    if (!known) return nullptr;
    if (localId) *localId = local;
    return found;
}

// Works on the text alone and touches no disk: folder `maps` and file `../tiles/a.tsx` give
// `tiles/a.tsx`. Normalizing lets different spellings of a path share one cache entry. An empty
// name stays empty instead of turning into the folder itself.
std::string resolvePath(const std::string& folder, const std::string& file) {
    if (file.empty()) return {};
    const fs::path p(file);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(folder.empty() ? "." : folder) / p).lexically_normal().string();
}

// "; did you mean 'ground.tsx'?" for a file that is missing beside files of its kind.
std::string MapReader::nearestSibling(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    // A file that exists failed for some other reason than its name, so it gets no hint.
    if (fs::exists(p, ec) || !fs::is_directory(p.parent_path().empty() ? "." : p.parent_path(), ec)) return {};
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(p.parent_path().empty() ? "." : p.parent_path(), ec)) {
        // Keeps the cost of a hint bounded in a very large folder.
        if (names.size() >= 500) break;
        if (entry.path().extension() == p.extension()) names.push_back(entry.path().filename().string());
    }
    return didYouMean(p.filename().string(), names);
}

// Any extension outside this list, or none, leads to the XML parser.
bool MapReader::isJsonPath(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    return ext == ".tmj" || ext == ".tsj" || ext == ".tj" || ext == ".json";
}

// The error list is held by reference and must outlive the reader.
MapReader::MapReader(std::vector<std::string>& errors, FileSource files) : errors_(errors), files_(std::move(files)) {
    if (!files_)
        files_ = [](const std::string& path, std::string& text, std::string& why) {
            return readTextFile(path, text, &why);
        };
}

void MapReader::error(const Where& where, const std::string& what) { errors_.push_back(where.text + ": " + what); }

bool MapReader::load(const std::string& path, const Where& from, std::string& text) {
    std::string why;
    if (files_(path, text, why)) return true;
    error(from, fmt::format("cannot read '{}': {}{}", path, why, nearestSibling(path)));
    return false;
}

std::optional<TiledMap> MapReader::readMap(const std::string& path) {
    std::string text, why;
    if (!files_(path, text, why)) {
        errors_.push_back(fmt::format("{}: cannot read the map: {}", path, why));
        return std::nullopt;
    }
    return readMapText(text, path);
}

std::optional<TiledMap> MapReader::readMapText(std::string_view text, const std::string& path) {
    return isJsonPath(path) ? readTmj(text, path) : readTmx(text, path);
}

// The cached tileset is shared between maps, so its first id must not be changed in place: that
// would renumber the tiles of a map already holding it. A caller with a different first id gets a
// fresh copy, which is not cached.
std::shared_ptr<const Tileset> MapReader::externalTileset(const std::string& path, int firstGid, const Where& from) {
    auto it = tilesets_.find(path);
    if (it == tilesets_.end()) {
        std::string text;
        std::shared_ptr<Tileset> t;
        if (load(path, from, text)) t = isJsonPath(path) ? readTsj(text, path) : readTsx(text, path);
        it = tilesets_.emplace(path, std::move(t)).first;
    }
    if (!it->second) return nullptr;
    if (it->second->firstGid == firstGid) return it->second;
    // One file used by two maps of a test, or twice in one map: a copy with its own first id.
    auto copy = std::make_shared<Tileset>(*it->second);
    copy->firstGid = firstGid;
    return copy;
}

// `map.folder` must be set before this call, since relative names are resolved against it.
void MapReader::addExternalTileset(TiledMap& map, const std::string& file, int firstGid, const Where& from) {
    if (auto t = externalTileset(resolvePath(map.folder, file), firstGid, from))
        map.tilesets.push_back(std::move(t));
    else
        map.tilesetMissing = true;
}

const MapReader::Template* MapReader::objectTemplate(const std::string& path, const Where& from) {
    // A path is on this stack while its parser runs. The cache is filled only after parsing, so
    // without this test a chain a, b, a would recurse without end.
    if (std::find(opening_.begin(), opening_.end(), path) != opening_.end()) {
        error(from, fmt::format("template '{}' names itself", path));
        return nullptr;
    }
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        std::string text;
        std::optional<Template> t;
        opening_.push_back(path);
        if (load(path, from, text)) t = isJsonPath(path) ? readTj(text, path) : readTx(text, path);
        opening_.pop_back();
        it = templates_.emplace(path, std::move(t)).first;
    }
    // Later inserts into a std::map do not move its entries, so the pointer stays valid as more
    // templates are read.
    return it->second ? &*it->second : nullptr;
}

// The `has...` flags decide, not the values: a name the object sets to empty text is kept.
void applyTemplate(TiledObject& o, const MapReader::Template& t) {
    const TiledObject& base = t.object;
    if (!o.hasName) o.name = base.name;
    if (!o.hasClass) o.className = base.className;
    if (!o.hasSize) {
        o.width = base.width;
        o.height = base.height;
    }
    if (!o.hasRotation) o.rotation = base.rotation;
    if (!o.hasVisible) o.visible = base.visible;
    // An inherited gid is numbered by the template's own tileset, not by the map's list, so the
    // two must travel together.
    if (!o.hasGid && base.gid) {
        o.gid = base.gid;
        o.templateTileset = t.tileset;
    }
    if (!o.hasShape) {
        o.shape = base.shape;
        o.points = base.points;
    }
    for (const Property& p : base.properties)
        if (!findProperty(o.properties, p.name)) o.properties.push_back(p);
}

}  // namespace platform::tiled
