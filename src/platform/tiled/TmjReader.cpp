// The JSON forms: maps (.tmj), tilesets (.tsj) and object templates (.tj).
#include "platform/tiled/MapReader.hpp"
#include "platform/tiled/TileData.hpp"

#include "platform/data/JsonText.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace platform::tiled {
namespace fs = std::filesystem;
namespace {

using nlohmann::json;

// Turns a parsed JSON document into the map structs. Every reading method takes the node together
// with its JSON pointer, such as "/layers/0", because a JSON node doesn't know its own place and
// errors must name it. A wrong value is reported and replaced by a fallback, so reading goes on
// and one pass can report several faults.
class TmjParser {
public:
    TmjParser(MapReader& reader, std::string path) : r_(reader), path_(std::move(path)) {
        // Uses path_ and not path, which has already been moved from at this point.
        folder_ = fs::path(path_).parent_path().string();
    }
    // The empty pointer stands for the document's root and is shown as "/", so a fault there in
    // a.tmj reads "a.tmj: /".
    Where at(const std::string& ptr) const { return {fmt::format("{}: {}", path_, ptr.empty() ? "/" : ptr)}; }
    const std::string& folder() const { return folder_; }

    // Gives null both for a missing key and for a node that is no object, so the getters built on
    // it can be handed any node. A key that holds JSON null does give a pointer, and the getters
    // then report it as a wrong type. The pointer refers into the document and lasts only as long
    // as that does.
    const json* member(const json& j, const char* key) const {
        if (!j.is_object()) return nullptr;
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // A missing key quietly gives an empty string; only a value of another type is an error.
    std::string str(const json& j, const char* key, const std::string& ptr) {
        const json* v = member(j, key);
        if (!v) return {};
        if (!v->is_string()) {
            r_.error(at(ptr + "/" + key), fmt::format("expected a string, got {}", v->type_name()));
            return {};
        }
        return v->get<std::string>();
    }
    double num(const json& j, const char* key, const std::string& ptr, double fallback = 0) {
        const json* v = member(j, key);
        if (!v) return fallback;
        // The type test has to come first, since get<double> throws on a string or an object.
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            r_.error(at(ptr + "/" + key), fmt::format("expected a number, got {}", v->type_name()));
            return fallback;
        }
        return v->get<double>();
    }
    int integer(const json& j, const char* key, const std::string& ptr, int fallback = 0) {
        const json* v = member(j, key);
        if (!v) return fallback;
        // Only a JSON integer passes: 3.0 is refused because it parses as a float, and 2147483648
        // because it is one above INT32_MAX. Reading as long long keeps the range test from
        // working on an already narrowed value.
        if (!v->is_number_integer() || v->get<long long>() < INT32_MIN || v->get<long long>() > INT32_MAX) {
            r_.error(at(ptr + "/" + key), fmt::format("expected a whole number, got {}", v->dump()));
            return fallback;
        }
        return v->get<int>();
    }
    bool boolean(const json& j, const char* key, const std::string& ptr, bool fallback) {
        const json* v = member(j, key);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            r_.error(at(ptr + "/" + key), fmt::format("expected true or false, got {}", v->type_name()));
            return fallback;
        }
        return v->get<bool>();
    }
    uint32_t gid(const json& v, const std::string& ptr) {
        // Tile ids carry flip flags in their highest bits, so values above INT32_MAX are valid
        // here and integer() would refuse them. A negative number isn't stored as unsigned and
        // fails the test. The fallback 0 means an empty cell.
        if (!v.is_number_unsigned() || v.get<unsigned long long>() > UINT32_MAX) {
            r_.error(at(ptr), fmt::format("expected a tile id, got {}", v.dump()));
            return 0;
        }
        return v.get<uint32_t>();
    }
    const json* array(const json& j, const char* key, const std::string& ptr) {
        const json* v = member(j, key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            r_.error(at(ptr + "/" + key), fmt::format("expected an array, got {}", v->type_name()));
            return nullptr;
        }
        return v;
    }

    // An entry that is no object is reported and left out. One whose value doesn't fit its type is
    // reported too but stays in the list, so later code can still meet a property with a
    // mismatched value.
    Properties properties(const json& owner, const std::string& ptr) {
        Properties out;
        const json* list = array(owner, "properties", ptr);
        if (!list) return out;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& p = (*list)[i];
            const std::string pp = fmt::format("{}/properties/{}", ptr, i);
            if (!p.is_object()) {
                r_.error(at(pp), "expected a property {\"name\", \"type\", \"value\"}");
                continue;
            }
            Property prop;
            prop.name = str(p, "name", pp);
            prop.type = p.contains("type") ? str(p, "type", pp) : "string";
            prop.propertyType = str(p, "propertytype", pp);
            prop.baseFolder = folder_;
            prop.where = at(pp);
            const json* v = member(p, "value");
            // A missing value becomes JSON null, which checkValue then reports for each known type
            // except class.
            prop.value = v ? *v : json();
            checkValue(prop, pp + "/value");
            out.push_back(std::move(prop));
        }
        return out;
    }

    // Compares the JSON value with the type the property names. It changes the value in one case
    // only: a class without members set becomes an empty object, so that readers of the property
    // can rely on finding an object.
    void checkValue(Property& p, const std::string& ptr) {
        const json& v = p.value;
        bool ok = true;
        const char* expected = "";
        if (p.type == "int" || p.type == "object") {
            ok = v.is_number_integer();
            expected = "a whole number";
        } else if (p.type == "float") {
            // Accepts whole numbers as well, since a float property of 5 may be written without a
            // decimal point.
            ok = v.is_number();
            expected = "a number";
        } else if (p.type == "bool") {
            ok = v.is_boolean();
            expected = "true or false";
        } else if (p.type == "string" || p.type == "file" || p.type == "color") {
            ok = v.is_string();
            expected = "a string";
        } else if (p.type == "class") {
            ok = v.is_object() || v.is_null();
            expected = "an object of members";
            // v refers to p.value, so it sees the new object too; ok was settled before the
            // change.
            if (v.is_null()) p.value = json::object();
        } else {
            r_.error(at(ptr), fmt::format("property '{}': unknown property type '{}' (expected string, int, float, bool, "
                                          "color, file, object or class)",
                                          p.name, p.type));
            return;
        }
        if (!ok) r_.error(at(ptr), fmt::format("property '{}': expected {}, got {}", p.name, expected, v.type_name()));
    }

    std::vector<Point2> points(const json& list, const std::string& ptr) {
        std::vector<Point2> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string pp = fmt::format("{}/{}", ptr, i);
            // Gives one point per entry even when the entry is no object: num() finds no member
            // there and returns 0 without an error, and the next line reports the entry once.
            out.push_back({num(list[i], "x", pp), num(list[i], "y", pp)});
            if (!list[i].is_object()) r_.error(at(pp), "expected a point {\"x\", \"y\"}");
        }
        return out;
    }

    // Reads one object of a layer, of a tile's collision shapes or of a template. The has... flags
    // record whether the file states a field, which the value alone can't show: a rotation of 0
    // may be written out or merely be the default. They must be set before applyTemplate, which
    // merges the template into the object.
    TiledObject object(const json& j, const std::string& ptr) {
        TiledObject o;
        o.where = at(ptr);
        if (!j.is_object()) {
            r_.error(o.where, "expected an object");
            return o;
        }
        o.id = integer(j, "id", ptr);
        // An empty name counts as not given, and so does an empty class below. The XML reader
        // differs here: there the attribute's presence is enough.
        o.hasName = j.contains("name") && !str(j, "name", ptr).empty();
        o.name = str(j, "name", ptr);
        // If both keys are present, "class" wins and "type" is not looked at.
        const char* clsKey = j.contains("class") ? "class" : "type";
        o.hasClass = j.contains(clsKey) && !str(j, clsKey, ptr).empty();
        o.className = str(j, clsKey, ptr);
        o.x = num(j, "x", ptr);
        o.y = num(j, "y", ptr);
        o.hasSize = j.contains("width") || j.contains("height");
        o.width = num(j, "width", ptr);
        o.height = num(j, "height", ptr);
        o.hasRotation = j.contains("rotation");
        o.rotation = num(j, "rotation", ptr);
        o.hasVisible = j.contains("visible");
        o.visible = boolean(j, "visible", ptr, true);
        auto shape = [&](ObjectShape s) {
            o.shape = s;
            o.hasShape = true;
        };
        // The shape tests run in a fixed order and each one overwrites the last, so an object with
        // both a gid and a polygon ends up as a Polygon but keeps its gid.
        if (const json* g = member(j, "gid")) {
            o.hasGid = true;
            o.gid = gid(*g, ptr + "/gid");
            shape(ObjectShape::Tile);
        }
        if (boolean(j, "point", ptr, false)) shape(ObjectShape::Point);
        if (boolean(j, "ellipse", ptr, false)) shape(ObjectShape::Ellipse);
        if (const json* p = array(j, "polygon", ptr)) {
            shape(ObjectShape::Polygon);
            o.points = points(*p, ptr + "/polygon");
        }
        if (const json* p = array(j, "polyline", ptr)) {
            shape(ObjectShape::Polyline);
            o.points = points(*p, ptr + "/polyline");
        }
        if (j.contains("text")) shape(ObjectShape::Text);
        o.properties = properties(j, ptr);
        o.templateFile = str(j, "template", ptr);
        // The template's path is relative to this file's folder. If objectTemplate returns null,
        // the object keeps just what was read from its own entry.
        if (!o.templateFile.empty())
            if (const auto* t = r_.objectTemplate(resolvePath(folder_, o.templateFile), at(ptr + "/template")))
                applyTemplate(o, *t);
        return o;
    }

    // Fills a tileset from either an entry in a map, with a pointer such as "/tilesets/0", or the
    // root of a .tsj file, with an empty pointer. It leaves firstGid and source alone; the callers
    // set what applies to their case.
    void tilesetBody(const json& j, const std::string& ptr, Tileset& t) {
        t.where = at(ptr);
        t.folder = folder_;
        t.name = str(j, "name", ptr);
        t.tileWidth = integer(j, "tilewidth", ptr);
        t.tileHeight = integer(j, "tileheight", ptr);
        t.spacing = integer(j, "spacing", ptr);
        t.margin = integer(j, "margin", ptr);
        t.tileCount = integer(j, "tilecount", ptr);
        t.columns = integer(j, "columns", ptr);
        t.objectAlignment = str(j, "objectalignment", ptr);
        if (const json* off = member(j, "tileoffset")) {
            t.offsetX = integer(*off, "x", ptr + "/tileoffset");
            t.offsetY = integer(*off, "y", ptr + "/tileoffset");
        }
        t.image = str(j, "image", ptr);
        t.imageWidth = integer(j, "imagewidth", ptr);
        t.imageHeight = integer(j, "imageheight", ptr);
        t.properties = properties(j, ptr);
        if (const json* tiles = array(j, "tiles", ptr))
            for (std::size_t i = 0; i < tiles->size(); ++i) {
                const json& tj = (*tiles)[i];
                const std::string tp = fmt::format("{}/tiles/{}", ptr, i);
                TileInfo tile;
                tile.where = at(tp);
                tile.id = integer(tj, "id", tp);
                tile.className = str(tj, tj.contains("class") ? "class" : "type", tp);
                tile.properties = properties(tj, tp);
                tile.image = str(tj, "image", tp);
                tile.imageWidth = integer(tj, "imagewidth", tp);
                tile.imageHeight = integer(tj, "imageheight", tp);
                // Collision shapes are stored like a layer's objects, so the same object() reads
                // them, templates included.
                if (const json* og = member(tj, "objectgroup"))
                    if (const json* objs = array(*og, "objects", tp + "/objectgroup"))
                        for (std::size_t k = 0; k < objs->size(); ++k)
                            tile.shapes.push_back(object((*objs)[k], fmt::format("{}/objectgroup/objects/{}", tp, k)));
                if (const json* anim = array(tj, "animation", tp))
                    for (std::size_t k = 0; k < anim->size(); ++k) {
                        const std::string fp = fmt::format("{}/animation/{}", tp, k);
                        tile.animation.push_back({integer((*anim)[k], "tileid", fp), integer((*anim)[k], "duration", fp)});
                    }
                // Keyed by the tile's own id and not its place in the array, since the list may
                // leave tiles out. If an id occurs twice, the later entry replaces the earlier
                // one.
                t.tiles[tile.id] = std::move(tile);
            }
        // A set without a shared image whose tile count is absent or 0 takes the number of
        // distinct tiles read, so three separate pictures give 3. This has to follow the loop that
        // fills t.tiles.
        if (t.image.empty() && t.tileCount == 0) t.tileCount = static_cast<int>(t.tiles.size());
    }

    // Appends the non-empty cells of a whole layer or of one chunk to l, shifted by (x0, y0).
    // encoding and compression are stated on the layer and hold for all its chunks. Cells are
    // added only after all size and data checks have passed, so a refused chunk adds none, while
    // chunks read before it stay.
    void cells(const json& holder, const std::string& ptr, int x0, int y0, int w, int h, const std::string& encoding,
               const std::string& compression, Layer& l) {
        // An empty area has no cells to read, so its data isn't looked for and its absence is no
        // error.
        if (w <= 0 || h <= 0) return;
        // Widened before std::abs because the absolute value of INT32_MIN doesn't fit in an int.
        if (std::abs(static_cast<long long>(x0)) > kMaxCellCoordinate ||
            std::abs(static_cast<long long>(y0)) > kMaxCellCoordinate) {
            r_.error(at(ptr), fmt::format("layer '{}' (id {}): a chunk at ({}, {}) lies further out than {} tiles", l.name,
                                     l.id, x0, y0, kMaxCellCoordinate));
            return;
        }
        // The product is taken in 64 bits: 65536 x 65536 would overflow an int. The test also
        // stands before anything is allocated, so a huge size in the file can't ask for that much
        // memory.
        if (static_cast<long long>(w) * h > kMaxLayerCells) {
            r_.error(at(ptr), fmt::format("layer '{}' (id {}): {} x {} tiles is more than a level can hold ({})", l.name,
                                          l.id, w, h, kMaxLayerCells));
            return;
        }
        const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        const json* data = member(holder, "data");
        std::vector<uint32_t> gids;
        if (!data) {
            r_.error(at(ptr), fmt::format("layer '{}' (id {}): no data", l.name, l.id));
            return;
        }
        if (data->is_array()) {
            // The count must match exactly, because the loop at the end indexes gids for each cell
            // without a bounds check.
            if (data->size() != count) {
                r_.error(at(ptr + "/data"), fmt::format("layer '{}' (id {}): expected {} tiles, got {}", l.name, l.id,
                                                        count, data->size()));
                return;
            }
            gids.reserve(count);
            // A bad id is reported and becomes 0, which keeps the ids after it in their right
            // cells.
            for (std::size_t i = 0; i < count; ++i) gids.push_back(gid((*data)[i], fmt::format("{}/data/{}", ptr, i)));
        } else if (data->is_string()) {
            std::string why;
            // A string with no encoding named is taken as base64. Success must mean that gids
            // holds count entries, as the loop below relies on it.
            if (!decodeTileData(data->get_ref<const std::string&>(), encoding.empty() ? "base64" : encoding,
                                compression, count, gids, why)) {
                r_.error(at(ptr + "/data"), fmt::format("layer '{}' (id {}): {}", l.name, l.id, why));
                return;
            }
        } else {
            r_.error(at(ptr + "/data"), "expected an array of tile ids or a base64 string");
            return;
        }
        // Ids are stored row by row. With w = 3, x = 1, y = 2 the index is 2 * 3 + 1 = 7, and in a
        // chunk at (16, -16) that cell lands at (17, -14). Id 0 is an empty cell and isn't stored.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const uint32_t g = gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(x)])
                    l.cells.push_back({x0 + x, y0 + y, g});
    }

    // Reads the "layers" array of the map or of a group and appends to out in file order. map only
    // supplies the default size for tile layers, so its width and height must already be set.
    void layers(const json& holder, const std::string& ptr, const TiledMap& map, std::vector<Layer>& out) {
        const json* list = array(holder, "layers", ptr);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& j = (*list)[i];
            const std::string lp = fmt::format("{}/layers/{}", ptr, i);
            if (!j.is_object()) {
                r_.error(at(lp), "expected a layer");
                continue;
            }
            Layer l;
            l.where = at(lp);
            l.id = integer(j, "id", lp);
            l.name = str(j, "name", lp);
            l.className = str(j, "class", lp);
            l.visible = boolean(j, "visible", lp, true);
            l.opacity = num(j, "opacity", lp, 1);
            l.offsetX = num(j, "offsetx", lp);
            l.offsetY = num(j, "offsety", lp);
            l.parallaxX = num(j, "parallaxx", lp, 1);
            l.parallaxY = num(j, "parallaxy", lp, 1);
            l.tint = str(j, "tintcolor", lp);
            l.properties = properties(j, lp);
            const std::string type = str(j, "type", lp);
            if (type == "tilelayer") {
                l.kind = LayerKind::Tiles;
                const std::string enc = str(j, "encoding", lp), comp = str(j, "compression", lp);
                // The presence of "chunks" decides how the data is read, not the map's infinite
                // flag. Each chunk brings its own position and size, and the layer's width and
                // height are then not used.
                if (const json* chunks = array(j, "chunks", lp)) {
                    for (std::size_t c = 0; c < chunks->size(); ++c) {
                        const std::string cp = fmt::format("{}/chunks/{}", lp, c);
                        const json& cj = (*chunks)[c];
                        cells(cj, cp, integer(cj, "x", cp), integer(cj, "y", cp), integer(cj, "width", cp),
                              integer(cj, "height", cp), enc, comp, l);
                    }
                } else {
                    cells(j, lp, 0, 0, integer(j, "width", lp, map.width), integer(j, "height", lp, map.height), enc,
                          comp, l);
                }
            } else if (type == "objectgroup") {
                l.kind = LayerKind::Objects;
                if (const json* objs = array(j, "objects", lp))
                    for (std::size_t k = 0; k < objs->size(); ++k)
                        l.objects.push_back(object((*objs)[k], fmt::format("{}/objects/{}", lp, k)));
            } else if (type == "imagelayer") {
                l.kind = LayerKind::Image;
                l.image = str(j, "image", lp);
                l.imageWidth = integer(j, "imagewidth", lp);
                l.imageHeight = integer(j, "imageheight", lp);
                l.repeatX = boolean(j, "repeatx", lp, false);
                l.repeatY = boolean(j, "repeaty", lp, false);
            } else if (type == "group") {
                l.kind = LayerKind::Group;
                // A group holds its own "layers" array, so the same method fills its children,
                // with the group's pointer as the prefix for error places.
                layers(j, lp, map, l.children);
            } else {
                r_.error(at(lp + "/type"),
                         fmt::format("layer '{}': unknown layer type '{}' (expected tilelayer, objectgroup, imagelayer or "
                                     "group)",
                                     l.name, type));
                // Skips the push_back below, so a layer of unknown type is reported and dropped
                // while its neighbours are still read.
                continue;
            }
            out.push_back(std::move(l));
        }
    }

private:
    // Takes the errors and looks up templates. It is held by reference, so the reader has to
    // outlive the parser.
    MapReader& r_;
    std::string path_;
    std::string folder_;
};

}  // namespace

// Returns nothing only if the text doesn't parse or the root is no map. Later faults are reported
// but a map still comes back, so a returned map doesn't mean the file had no errors.
std::optional<TiledMap> MapReader::readTmj(std::string_view text, const std::string& path) {
    auto j = parseJsonText(text, path, errors_);
    if (!j) return std::nullopt;
    TmjParser p(*this, path);
    if (!j->is_object() || p.str(*j, "type", "") != "map") {
        error(p.at(""), "expected a map ({\"type\": \"map\", ...})");
        return std::nullopt;
    }
    TiledMap m;
    m.file = path;
    m.folder = p.folder();
    m.where = p.at("");
    m.orientation = p.str(*j, "orientation", "");
    m.renderOrder = p.str(*j, "renderorder", "");
    m.infinite = p.boolean(*j, "infinite", "", false);
    m.width = p.integer(*j, "width", "");
    m.height = p.integer(*j, "height", "");
    m.tileWidth = p.integer(*j, "tilewidth", "");
    m.tileHeight = p.integer(*j, "tileheight", "");
    m.className = p.str(*j, "class", "");
    m.properties = p.properties(*j, "");
    if (const json* list = p.array(*j, "tilesets", ""))
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& tj = (*list)[i];
            const std::string tp = fmt::format("/tilesets/{}", i);
            const int first = p.integer(tj, "firstgid", tp, 1);
            // An entry with "source" names a tileset file, which addExternalTileset handles;
            // otherwise the tileset is written out in the map itself and read here.
            if (tj.is_object() && tj.contains("source")) {
                addExternalTileset(m, p.str(tj, "source", tp), first, p.at(tp));
            } else {
                auto t = std::make_shared<Tileset>();
                t->firstGid = first;
                p.tilesetBody(tj, tp, *t);
                m.tilesets.push_back(std::move(t));
            }
        }
    // Comes after the map's size has been read, because tile layers without a width or height fall
    // back to it.
    p.layers(*j, "", m, m.layers);
    return m;
}

// Leaves firstGid unset: that number belongs to the map or template that refers to the tileset,
// not to the tileset's own file.
std::shared_ptr<Tileset> MapReader::readTsj(std::string_view text, const std::string& path) {
    auto j = parseJsonText(text, path, errors_);
    if (!j) return nullptr;
    TmjParser p(*this, path);
    if (!j->is_object()) {
        error(p.at(""), "expected a tileset");
        return nullptr;
    }
    auto t = std::make_shared<Tileset>();
    t->source = path;
    p.tilesetBody(*j, "", *t);
    return t;
}

// Reads a template's object and, if it names one, the tileset that the object's gid refers to.
// Paths inside are relative to the template's folder, not to that of the map using it.
std::optional<MapReader::Template> MapReader::readTj(std::string_view text, const std::string& path) {
    auto j = parseJsonText(text, path, errors_);
    if (!j) return std::nullopt;
    TmjParser p(*this, path);
    if (!j->is_object() || !j->contains("object")) {
        error(p.at(""), "expected a template ({\"type\": \"template\", \"object\": {...}})");
        return std::nullopt;
    }
    Template t;
    if (const json* ts = p.member(*j, "tileset")) {
        const int first = p.integer(*ts, "firstgid", "/tileset", 1);
        const std::string src = p.str(*ts, "source", "/tileset");
        // Only a tileset given by "source" is loaded; without one t.tileset keeps its initial
        // value.
        if (!src.empty()) t.tileset = externalTileset(resolvePath(p.folder(), src), first, p.at("/tileset"));
    }
    t.object = p.object((*j)["object"], "/object");
    return t;
}

}  // namespace platform::tiled
