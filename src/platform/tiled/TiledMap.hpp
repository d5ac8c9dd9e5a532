#pragma once
// A map as the level editor saves it, read from either of its two file forms
// (XML .tmx/.tsx/.tx or JSON .tmj/.tsj/.tj) into one model. Nothing here knows
// the game: turning a map into a scene is MapToScene's job.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::tiled {

// Where an element was read: "FILE:LINE:COLUMN" for XML, "FILE: /json/pointer" for JSON.
struct Where {
    std::string text;
};

// A custom property. `value` is a JSON value of the property's kind: a string
// for string/file/color, a number for int/float/object, a bool, or an object of
// members for a class property (members in the same form).
struct Property {
    std::string name;
    std::string type = "string";  // string int float bool color file object class
    std::string propertyType;     // the custom type's name (classes and enums)
    nlohmann::json value;
    std::string baseFolder;  // the folder a "file" value is relative to
    Where where;
};
using Properties = std::vector<Property>;
const Property* findProperty(const Properties& props, std::string_view name);

// Flip flags in global tile ids, as the editor writes them.
inline constexpr uint32_t kFlipH = 0x80000000u;
inline constexpr uint32_t kFlipV = 0x40000000u;
inline constexpr uint32_t kFlipD = 0x20000000u;
inline constexpr uint32_t kFlipHex = 0x10000000u;  // hexagonal maps only; cleared on orthogonal ones
inline constexpr uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kFlipHex);

struct Tileset;

enum class ObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Text, Tile };

struct Point2 {
    double x = 0, y = 0;
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string className;
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;
    uint32_t gid = 0;  // tile objects, with flip flags
    ObjectShape shape = ObjectShape::Rectangle;
    std::vector<Point2> points;  // polygons and polylines, relative to (x, y)
    std::string templateFile;    // as written; resolved and merged by the reader
    Properties properties;
    Where where;
    // Which attributes the file gave, so a template's values fill only the others.
    bool hasName = false, hasClass = false, hasSize = false, hasRotation = false, hasGid = false,
         hasShape = false, hasVisible = false;
    // Tile objects from a template use the template's tileset.
    std::shared_ptr<const Tileset> templateTileset;
};

struct AnimationFrame {
    int tileId = 0;
    int durationMs = 0;
};

struct TileInfo {
    int id = 0;
    std::string className;
    std::string image;  // image-collection tilesets: the tile's own picture (a path as written)
    int imageWidth = 0, imageHeight = 0;
    Properties properties;
    std::vector<TiledObject> shapes;  // collision shapes drawn on the tile, in tile pixels
    std::vector<AnimationFrame> animation;
    Where where;
};

struct Tileset {
    int firstGid = 1;
    std::string name;
    std::string source;  // the external file it came from; empty when embedded
    std::string folder;  // the folder its image paths are relative to
    int tileWidth = 0, tileHeight = 0;
    int spacing = 0, margin = 0;
    int columns = 0, tileCount = 0;
    int offsetX = 0, offsetY = 0;  // drawing offset of its tiles
    std::string image;             // grid tilesets: the sheet (a path as written); empty for collections
    int imageWidth = 0, imageHeight = 0;
    std::string objectAlignment;
    std::map<int, TileInfo> tiles;  // tiles with something of their own
    Properties properties;
    Where where;

    const TileInfo* tile(int localId) const {
        auto it = tiles.find(localId);
        return it == tiles.end() ? nullptr : &it->second;
    }
};

enum class LayerKind { Tiles, Objects, Image, Group };

// One cell of a tile layer, on the map's tile grid (may be negative on infinite maps).
struct Cell {
    int x = 0, y = 0;
    uint32_t gid = 0;  // with flip flags; never 0 here
};

struct Layer {
    LayerKind kind = LayerKind::Tiles;
    int id = 0;
    std::string name;
    std::string className;
    bool visible = true;
    double opacity = 1;
    double offsetX = 0, offsetY = 0;
    double parallaxX = 1, parallaxY = 1;
    std::string tint;
    Properties properties;
    Where where;
    // Tiles: the non-empty cells, row by row.
    std::vector<Cell> cells;
    // Objects.
    std::vector<TiledObject> objects;
    // Image.
    std::string image;
    int imageWidth = 0, imageHeight = 0;
    bool repeatX = false, repeatY = false;
    // Group.
    std::vector<Layer> children;
};

struct TiledMap {
    std::string file;
    std::string folder;
    std::string orientation = "orthogonal";
    std::string renderOrder;
    bool infinite = false;
    int width = 0, height = 0;
    int tileWidth = 0, tileHeight = 0;
    std::string className;
    Properties properties;
    std::vector<std::shared_ptr<const Tileset>> tilesets;  // by firstGid
    bool tilesetMissing = false;  // an external tileset could not be read (and was reported)
    std::vector<Layer> layers;
    Where where;

    // The tileset that holds this gid (flags cleared) and the tile's local id; null when none does.
    const Tileset* tilesetFor(uint32_t gid, int* localId = nullptr) const;
};

}  // namespace platform::tiled
