#pragma once
// Reads a map and everything it names (external tilesets, object templates) in
// either file form, chosen by extension: .tmx/.tsx/.tx are XML, .tmj/.tsj/.tj
// (and .json) are JSON. Every fault is one line naming the file and the place
// (line and column, or the JSON pointer); reading goes on past a fault so that a
// designer sees them all at once.
#include "platform/tiled/TiledMap.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::tiled {

// Maps larger than this many cells (per layer, or per chunk) are refused before any memory is
// set aside for them: a hand-made level is a few thousand.
inline constexpr long long kMaxLayerCells = 1 << 22;
// Group layers inside group layers, at most (the JSON form is bounded by the reader's nesting limit).
inline constexpr int kMaxGroupDepth = 64;
// Chunks of infinite maps lie within this many tiles of the origin.
inline constexpr long long kMaxCellCoordinate = 1 << 20;

class MapReader {
public:
    // Reads a whole file; false with the reason. The default reads the file system.
    using FileSource = std::function<bool(const std::string& path, std::string& text, std::string& why)>;

    explicit MapReader(std::vector<std::string>& errors, FileSource files = {});

    std::optional<TiledMap> readMap(const std::string& path);
    std::optional<TiledMap> readMapText(std::string_view text, const std::string& path);

    // External files, read once each. `from` is the place that names them.
    std::shared_ptr<const Tileset> externalTileset(const std::string& path, int firstGid, const Where& from);
    // Adds the external tileset `file` (as the map writes it) to the map; an unreadable one is reported
    // and marks the map, so that its cells are not reported again.
    void addExternalTileset(TiledMap& map, const std::string& file, int firstGid, const Where& from);
    struct Template {
        TiledObject object;
        std::shared_ptr<const Tileset> tileset;
    };
    const Template* objectTemplate(const std::string& path, const Where& from);

    void error(const Where& where, const std::string& what);
    static bool isJsonPath(const std::string& path);
    static std::string nearestSibling(const std::string& path);

private:
    std::optional<TiledMap> readTmx(std::string_view text, const std::string& path);
    std::optional<TiledMap> readTmj(std::string_view text, const std::string& path);
    std::shared_ptr<Tileset> readTsx(std::string_view text, const std::string& path);
    std::shared_ptr<Tileset> readTsj(std::string_view text, const std::string& path);
    std::optional<Template> readTx(std::string_view text, const std::string& path);
    std::optional<Template> readTj(std::string_view text, const std::string& path);
    bool load(const std::string& path, const Where& from, std::string& text);

    std::vector<std::string>& errors_;
    FileSource files_;
    std::map<std::string, std::shared_ptr<Tileset>> tilesets_;  // by path; null: unreadable
    std::map<std::string, std::optional<Template>> templates_;
    std::vector<std::string> opening_;  // files being read, against a template that names itself
};

// Fills the object's unset attributes from its template and adds the template's properties
// that the object does not set.
void applyTemplate(TiledObject& object, const MapReader::Template& t);
// Path of `file` as written in a file of `folder`.
std::string resolvePath(const std::string& folder, const std::string& file);

}  // namespace platform::tiled
