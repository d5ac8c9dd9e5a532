// The XML forms: maps (.tmx), tilesets (.tsx) and object templates (.tx).
#include "platform/tiled/MapReader.hpp"
#include "platform/tiled/TileData.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace platform::tiled {
namespace fs = std::filesystem;
namespace {

// Line and column of each element, from its byte offset in the text.
class XmlFile {
public:
    // Stores the offset at which each line begins, with 0 for the first line, so starts_ is never
    // empty. The text itself isn't kept.
    XmlFile(std::string path, std::string_view text) : path_(std::move(path)) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts_.push_back(i + 1);
    }
    Where at(std::ptrdiff_t offset) const {
        // pugixml gives a negative offset when it has none, as for an empty node; the place is
        // then the path alone.
        if (offset < 0) return {path_};
        const auto o = static_cast<std::size_t>(offset);
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), o);
        const std::size_t line = static_cast<std::size_t>(it - starts_.begin());
        // offset_debug points past the '<'; the column names the '<'.
        const std::size_t col = o - starts_[line - 1];
        // A parse error's offset can fall exactly on the start of a line, which would give column
        // 0; it is shown as 1.
        return {fmt::format("{}:{}:{}", path_, line, col == 0 ? 1 : col)};
    }
    Where at(const pugi::xml_node& n) const { return at(n.offset_debug()); }
    const std::string& path() const { return path_; }
    std::string folder() const { return fs::path(path_).parent_path().string(); }

private:
    std::string path_;
    std::vector<std::size_t> starts_;
};

// Builds the map structs from pugixml nodes. A missing child or attribute in pugixml is an empty
// handle that reads as "" or as no children, so many fields are read without a test first. The
// number readers report bad text at the element and return the fallback, so that parsing can go
// on.
class TmxParser {
public:
    TmxParser(MapReader& reader, const XmlFile& file) : r_(reader), f_(file) {}

    // Whole numbers and numbers as attributes; a value that is not one is an error at the element.
    int intAttr(const pugi::xml_node& n, const char* name, int fallback = 0) {
        const pugi::xml_attribute a = n.attribute(name);
        // An absent attribute is no error, while one that is present but empty fails the parse
        // below and is reported.
        if (!a) return fallback;
        const std::string_view s = a.value();
        long long v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops at the first character it can't use, so the end must be compared too:
        // "12px" would otherwise pass as 12. It takes neither leading blanks nor a plus sign.
        // Parsing into long long lets the range test catch values that don't fit an int.
        if (ec != std::errc() || end != s.data() + s.size() || v < INT32_MIN || v > INT32_MAX) {
            r_.error(f_.at(n), fmt::format("{} '{}': expected a whole number, got '{}'", n.name(), name, s));
            return fallback;
        }
        return static_cast<int>(v);
    }
    double numAttr(const pugi::xml_node& n, const char* name, double fallback = 0) {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a) return fallback;
        const std::string_view s = a.value();
        double v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars accepts "inf" and "nan" as numbers, hence the test for a finite value.
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
            r_.error(f_.at(n), fmt::format("{} '{}': expected a number, got '{}'", n.name(), name, s));
            return fallback;
        }
        return v;
    }
    // Parses straight into 32 unsigned bits, as flip flags may set the highest ones; a minus sign
    // or a larger number fails. A missing gid would be reported as well, so callers test for the
    // attribute first.
    uint32_t gidAttr(const pugi::xml_node& n) {
        const std::string_view s = n.attribute("gid").value();
        uint32_t v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) {
            r_.error(f_.at(n), fmt::format("{} 'gid': expected a tile id, got '{}'", n.name(), s));
            return 0;
        }
        return v;
    }

    // Without a <properties> child the loop runs over nothing and the list is empty. It calls
    // property(), which calls back here for the members of a class.
    Properties properties(const pugi::xml_node& owner) {
        Properties out;
        for (const pugi::xml_node& p : owner.child("properties").children("property")) out.push_back(property(p));
        return out;
    }

    // XML holds only text, so the value is converted to JSON by the property's type, to give the
    // same form as the JSON reader. A property with a bad value is reported and still returned,
    // with a value of the right JSON type.
    Property property(const pugi::xml_node& p) {
        Property out;
        out.name = p.attribute("name").value();
        out.type = p.attribute("type") ? p.attribute("type").value() : "string";
        out.propertyType = p.attribute("propertytype").value();
        out.baseFolder = f_.folder();
        out.where = f_.at(p);
        // A string with several lines can be stored as the element's text instead of in a value
        // attribute.
        const std::string text = p.attribute("value") ? p.attribute("value").value() : p.text().get();
        if (out.type == "class") {
            out.value = nlohmann::json::object();
            // Only the members' names and values go into the object; their types and places are
            // dropped. A nested class becomes a nested object, and a repeated name keeps its last
            // value.
            for (const Property& m : properties(p)) out.value[m.name] = m.value;
        } else if (out.type == "int" || out.type == "object") {
            long long v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size())
                r_.error(out.where, fmt::format("property '{}': expected a whole number, got '{}'", out.name, text));
            // After an error this still stores a number: "abc" leaves 0 and "12px" leaves 12.
            out.value = v;
        } else if (out.type == "float") {
            double v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
                r_.error(out.where, fmt::format("property '{}': expected a number, got '{}'", out.name, text));
            out.value = v;
        } else if (out.type == "bool") {
            if (text != "true" && text != "false")
                r_.error(out.where, fmt::format("property '{}': expected true or false, got '{}'", out.name, text));
            // Any text other than "true" is stored as false, including text just reported as an
            // error.
            out.value = text == "true";
        } else if (out.type == "string" || out.type == "file" || out.type == "color") {
            out.value = text;
        } else {
            r_.error(out.where, fmt::format("property '{}': unknown property type '{}' (expected string, int, float, "
                                            "bool, color, file, object or class)",
                                            out.name, out.type));
            out.value = text;
        }
        return out;
    }

    // Parses a list such as "0,0 16,8". Each round skips blanks, reads x up to the comma and y
    // after it, then continues where y ended. One bad pair makes the whole result empty, so a
    // caller never gets part of an outline.
    std::vector<Point2> points(const pugi::xml_node& n) {
        std::vector<Point2> out;
        const std::string_view s = n.attribute("points").value();
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && s[i] == ' ') ++i;
            if (i >= s.size()) break;
            Point2 p;
            auto [e1, ec1] = std::from_chars(s.data() + i, s.data() + s.size(), p.x);
            // The end test must come before *e1, since nothing may be read past the end of the
            // text.
            if (ec1 != std::errc() || e1 == s.data() + s.size() || *e1 != ',') {
                r_.error(f_.at(n), fmt::format("{} points: expected 'x,y x,y ...', got '{}'", n.name(), s));
                return {};
            }
            auto [e2, ec2] = std::from_chars(e1 + 1, s.data() + s.size(), p.y);
            if (ec2 != std::errc() || !std::isfinite(p.x) || !std::isfinite(p.y)) {
                r_.error(f_.at(n), fmt::format("{} points: expected 'x,y x,y ...', got '{}'", n.name(), s));
                return {};
            }
            out.push_back(p);
            // Moves to the character after y; in "0,0 16,8" the first round ends with i = 3, on
            // the blank.
            i = static_cast<std::size_t>(e2 - s.data());
        }
        return out;
    }

    // Reads an <object> of a layer, a tile's shapes or a template. The has... flags follow the
    // presence of an attribute, so an empty name still counts as stated. All of them must be set
    // before the template is applied at the end.
    TiledObject object(const pugi::xml_node& n) {
        TiledObject o;
        o.where = f_.at(n);
        o.id = intAttr(n, "id");
        o.hasName = bool(n.attribute("name"));
        o.name = n.attribute("name").value();
        // "type" until the editor's 1.9, "class" after.
        const pugi::xml_attribute cls = n.attribute("class") ? n.attribute("class") : n.attribute("type");
        o.hasClass = bool(cls);
        o.className = cls.value();
        o.x = numAttr(n, "x");
        o.y = numAttr(n, "y");
        // Either attribute is enough; the one left out then reads as 0.
        o.hasSize = n.attribute("width") || n.attribute("height");
        o.width = numAttr(n, "width");
        o.height = numAttr(n, "height");
        o.hasRotation = bool(n.attribute("rotation"));
        o.rotation = numAttr(n, "rotation");
        o.hasVisible = bool(n.attribute("visible"));
        // Flags are written as 0 or 1 in this form, so they are read as numbers; any number but 0
        // means visible.
        o.visible = intAttr(n, "visible", 1) != 0;
        if (n.attribute("gid")) {
            o.hasGid = true;
            o.gid = gidAttr(n);
            o.shape = ObjectShape::Tile;
            o.hasShape = true;
        }
        auto shape = [&](ObjectShape s) {
            o.shape = s;
            o.hasShape = true;
        };
        // The shape is given by a child element. The tests overwrite one another, so the last
        // match decides, also over the Tile shape set for a gid above.
        if (n.child("point")) shape(ObjectShape::Point);
        if (n.child("ellipse")) shape(ObjectShape::Ellipse);
        if (auto p = n.child("polygon")) {
            shape(ObjectShape::Polygon);
            o.points = points(p);
        }
        if (auto p = n.child("polyline")) {
            shape(ObjectShape::Polyline);
            o.points = points(p);
        }
        if (n.child("text")) shape(ObjectShape::Text);
        o.properties = properties(n);
        o.templateFile = n.attribute("template").value();
        if (!o.templateFile.empty()) {
            const std::string path = resolvePath(f_.folder(), o.templateFile);
            // A null template leaves the object as read from its own element.
            if (const auto* t = r_.objectTemplate(path, o.where)) applyTemplate(o, *t);
        }
        return o;
    }

    // Serves both a <tileset> inside a map and the root of a .tsx file. firstGid and source aren't
    // touched here, as they depend on where the tileset was found.
    void tilesetBody(const pugi::xml_node& n, Tileset& t) {
        t.where = f_.at(n);
        t.folder = f_.folder();
        t.name = n.attribute("name").value();
        t.tileWidth = intAttr(n, "tilewidth");
        t.tileHeight = intAttr(n, "tileheight");
        t.spacing = intAttr(n, "spacing");
        t.margin = intAttr(n, "margin");
        t.tileCount = intAttr(n, "tilecount");
        t.columns = intAttr(n, "columns");
        t.objectAlignment = n.attribute("objectalignment").value();
        if (auto off = n.child("tileoffset")) {
            t.offsetX = intAttr(off, "x");
            t.offsetY = intAttr(off, "y");
        }
        // Only a direct <image> child counts, which is the sheet shared by all tiles. In a picture
        // collection each <tile> has its own image instead, read in the loop below, and t.image
        // stays empty.
        if (auto img = n.child("image")) {
            t.image = img.attribute("source").value();
            t.imageWidth = intAttr(img, "width");
            t.imageHeight = intAttr(img, "height");
        }
        t.properties = properties(n);
        for (const pugi::xml_node& tn : n.children("tile")) {
            TileInfo tile;
            tile.where = f_.at(tn);
            tile.id = intAttr(tn, "id");
            const pugi::xml_attribute cls = tn.attribute("class") ? tn.attribute("class") : tn.attribute("type");
            tile.className = cls.value();
            tile.properties = properties(tn);
            if (auto img = tn.child("image")) {
                tile.image = img.attribute("source").value();
                tile.imageWidth = intAttr(img, "width");
                tile.imageHeight = intAttr(img, "height");
            }
            // Shapes go through the same object() as a layer's objects. Without an <objectgroup>
            // the loop has nothing to visit.
            for (const pugi::xml_node& on : tn.child("objectgroup").children("object")) tile.shapes.push_back(object(on));
            for (const pugi::xml_node& fn : tn.child("animation").children("frame"))
                tile.animation.push_back({intAttr(fn, "tileid"), intAttr(fn, "duration")});
            // std::move only takes effect in the assignment, so tile.id is still valid as the key.
            // A repeated id replaces the earlier tile.
            t.tiles[tile.id] = std::move(tile);
        }
        // Fills in a count that is missing for a picture collection; checkTileset compares
        // animation frames with tileCount, and a count of 0 would make it refuse every frame.
        if (t.image.empty() && t.tileCount == 0) t.tileCount = static_cast<int>(t.tiles.size());
    }

    // The cells of a <data> element or of one <chunk>, placed at (x0, y0) with size w x h.
    void cells(const pugi::xml_node& data, const pugi::xml_node& at, int x0, int y0, int w, int h,
               const std::string& encoding, const std::string& compression, Layer& layer) {
        // A missing chunk size reads as 0 and ends here too, without an error.
        if (w <= 0 || h <= 0) return;
        // The cast comes first since std::abs of the lowest int has no int result.
        if (std::abs(static_cast<long long>(x0)) > kMaxCellCoordinate ||
            std::abs(static_cast<long long>(y0)) > kMaxCellCoordinate) {
            r_.error(f_.at(at), fmt::format("layer '{}' (id {}): a chunk at ({}, {}) lies further out than {} tiles", layer.name,
                                     layer.id, x0, y0, kMaxCellCoordinate));
            return;
        }
        // Must precede the reading of tiles: it bounds count, and with it the memory that the data
        // of one call may take.
        if (static_cast<long long>(w) * h > kMaxLayerCells) {
            r_.error(f_.at(at), fmt::format("layer '{}' (id {}): {} x {} tiles is more than a level can hold ({})",
                                            layer.name, layer.id, w, h, kMaxLayerCells));
            return;
        }
        std::vector<uint32_t> gids;
        const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (encoding.empty()) {
            // The oldest form: one <tile gid=.../> element per cell.
            for (const pugi::xml_node& tn : at.children("tile")) {
                // A <tile> without a gid is an empty cell. It still has to be counted, or all
                // later tiles would shift by one cell.
                gids.push_back(tn.attribute("gid") ? gidAttr(tn) : 0);
                // Stops at one tile over the expected number, which is enough to know there are
                // too many. That is why the message says "more" there and not a number.
                if (gids.size() > count) break;
            }
            if (gids.size() != count) {
                r_.error(f_.at(at), fmt::format("layer '{}' (id {}): expected {} tiles, got {}", layer.name, layer.id,
                                                count, gids.size() > count ? "more" : std::to_string(gids.size())));
                return;
            }
        } else {
            std::string why;
            // Text with a named encoding is decoded as a whole; `at` is the chunk or the <data>
            // element that directly holds the text.
            if (!decodeTileData(at.text().get(), encoding, compression, count, gids, why)) {
                r_.error(f_.at(at), fmt::format("layer '{}' (id {}): {}", layer.name, layer.id, why));
                return;
            }
        }
        (void)data;
        // Row y starts at index y * w, so in a layer 10 wide the cell (4, 2) is gids[24]. Cells
        // with id 0 are left out, so layer.cells is a sparse list with positions of its own.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const uint32_t g = gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                            static_cast<std::size_t>(x)])
                    layer.cells.push_back({x0 + x, y0 + y, g});
    }

    // Reads what all four layer kinds share. Opacity and parallax default to 1 and not 0, so a
    // layer that doesn't state them is opaque and moves with the map.
    void layerCommon(const pugi::xml_node& n, Layer& l) {
        l.where = f_.at(n);
        l.id = intAttr(n, "id");
        l.name = n.attribute("name").value();
        l.className = n.attribute("class").value();
        l.visible = intAttr(n, "visible", 1) != 0;
        l.opacity = numAttr(n, "opacity", 1);
        l.offsetX = numAttr(n, "offsetx");
        l.offsetY = numAttr(n, "offsety");
        l.parallaxX = numAttr(n, "parallaxx", 1);
        l.parallaxY = numAttr(n, "parallaxy", 1);
        l.tint = n.attribute("tintcolor").value();
        l.properties = properties(n);
    }

    void layers(const pugi::xml_node& parent, const TiledMap& map, std::vector<Layer>& out, int depth = 0) {
        // Bounds the recursion through nested groups, so a deeply nested file can't use up the
        // stack. The group that goes too deep is reported and kept, but with no children.
        if (depth > kMaxGroupDepth) {
            r_.error(f_.at(parent), fmt::format("groups nested deeper than {}", kMaxGroupDepth));
            return;
        }
        // Visits children of all kinds in one pass, because the order of the elements is the order
        // of the layers; asking for each kind by name would lose it.
        for (const pugi::xml_node& n : parent.children()) {
            const std::string_view kind = n.name();
            Layer l;
            if (kind == "layer") {
                l.kind = LayerKind::Tiles;
                layerCommon(n, l);
                const pugi::xml_node data = n.child("data");
                const std::string enc = data.attribute("encoding").value();
                const std::string comp = data.attribute("compression").value();
                if (!data) {
                    // The layer is still appended after this error, just without cells.
                    r_.error(l.where, fmt::format("layer '{}' (id {}): no <data>", l.name, l.id));
                } else if (data.child("chunk")) {
                    for (const pugi::xml_node& c : data.children("chunk"))
                        cells(data, c, intAttr(c, "x"), intAttr(c, "y"), intAttr(c, "width"), intAttr(c, "height"), enc,
                              comp, l);
                } else {
                    // A layer that doesn't state its size takes the map's, so readTmx must fill in
                    // m.width and m.height before it calls this.
                    cells(data, data, 0, 0, intAttr(n, "width", map.width), intAttr(n, "height", map.height), enc, comp,
                          l);
                }
            } else if (kind == "objectgroup") {
                l.kind = LayerKind::Objects;
                layerCommon(n, l);
                for (const pugi::xml_node& o : n.children("object")) l.objects.push_back(object(o));
            } else if (kind == "imagelayer") {
                l.kind = LayerKind::Image;
                layerCommon(n, l);
                l.repeatX = intAttr(n, "repeatx") != 0;
                l.repeatY = intAttr(n, "repeaty") != 0;
                if (auto img = n.child("image")) {
                    l.image = img.attribute("source").value();
                    l.imageWidth = intAttr(img, "width");
                    l.imageHeight = intAttr(img, "height");
                }
            } else if (kind == "group") {
                l.kind = LayerKind::Group;
                layerCommon(n, l);
                layers(n, map, l.children, depth + 1);
            } else {
                // Other children, such as the map's <tileset> and <properties>, are read
                // elsewhere, so they are passed over without an error.
                continue;
            }
            out.push_back(std::move(l));
        }
    }

private:
    MapReader& r_;
    // Held by reference: the XmlFile must live as long as the parser.
    const XmlFile& f_;
};

// Returns the document, or nothing with one message added to errors. load_buffer works on its own
// copy of the text, so the document doesn't depend on it.
std::optional<pugi::xml_document> parse(std::string_view text, const XmlFile& f, std::vector<std::string>& errors) {
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8 so that pugixml doesn't convert the text to another form;
    // XmlFile counts lines in the original bytes, and the offsets must match them.
    const pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        errors.push_back(fmt::format("{}: {}", f.at(res.offset).text, res.description()));
        return std::nullopt;
    }
    return doc;
}

// Sets ok to whether the root has the expected name. The error is placed at the first element that
// is there instead; the default parse options drop comments and the XML declaration, so neither
// can be that element.
void expectRoot(const pugi::xml_document& doc, const char* name, const XmlFile& f, MapReader& r, bool& ok) {
    ok = bool(doc.child(name));
    if (!ok) r.error(f.at(doc.first_child()), fmt::format("expected a <{}> element", name));
}

}  // namespace

// Faults in the XML or a wrong root give no map; anything found later is only reported and the map
// is still returned. f is declared before p because the parser keeps a reference to it.
std::optional<TiledMap> MapReader::readTmx(std::string_view text, const std::string& path) {
    const XmlFile f(path, text);
    auto doc = parse(text, f, errors_);
    if (!doc) return std::nullopt;
    bool ok = false;
    expectRoot(*doc, "map", f, *this, ok);
    if (!ok) return std::nullopt;
    const pugi::xml_node n = doc->child("map");
    TmxParser p(*this, f);
    TiledMap m;
    m.file = path;
    m.folder = f.folder();
    m.where = f.at(n);
    m.orientation = n.attribute("orientation").value();
    m.renderOrder = n.attribute("renderorder").value();
    m.infinite = p.intAttr(n, "infinite") != 0;
    m.width = p.intAttr(n, "width");
    m.height = p.intAttr(n, "height");
    m.tileWidth = p.intAttr(n, "tilewidth");
    m.tileHeight = p.intAttr(n, "tileheight");
    m.className = n.attribute("class").value();
    m.properties = p.properties(n);
    for (const pugi::xml_node& tn : n.children("tileset")) {
        const int first = p.intAttr(tn, "firstgid", 1);
        if (tn.attribute("source")) {
            // The source is handed on as written in the map, along with the first id that the map
            // gives this tileset.
            addExternalTileset(m, tn.attribute("source").value(), first, f.at(tn));
        } else {
            auto t = std::make_shared<Tileset>();
            t->firstGid = first;
            p.tilesetBody(tn, *t);
            m.tilesets.push_back(std::move(t));
        }
    }
    // Comes last, as layers without their own size need the one read above.
    p.layers(n, m, m.layers);
    return m;
}

// Sets source, which marks where the tileset came from, and leaves firstGid to whoever refers to
// this file.
std::shared_ptr<Tileset> MapReader::readTsx(std::string_view text, const std::string& path) {
    const XmlFile f(path, text);
    auto doc = parse(text, f, errors_);
    if (!doc) return nullptr;
    bool ok = false;
    expectRoot(*doc, "tileset", f, *this, ok);
    if (!ok) return nullptr;
    auto t = std::make_shared<Tileset>();
    t->source = path;
    TmxParser(*this, f).tilesetBody(doc->child("tileset"), *t);
    return t;
}

std::optional<MapReader::Template> MapReader::readTx(std::string_view text, const std::string& path) {
    const XmlFile f(path, text);
    auto doc = parse(text, f, errors_);
    if (!doc) return std::nullopt;
    bool ok = false;
    expectRoot(*doc, "template", f, *this, ok);
    if (!ok) return std::nullopt;
    const pugi::xml_node n = doc->child("template");
    TmxParser p(*this, f);
    Template t;
    if (auto tn = n.child("tileset")) {
        const int first = p.intAttr(tn, "firstgid", 1);
        // A <tileset> in a template counts only if it names a file, whose path is relative to the
        // template's own folder.
        if (tn.attribute("source"))
            t.tileset = externalTileset(resolvePath(f.folder(), tn.attribute("source").value()), first, f.at(tn));
    }
    const pugi::xml_node on = n.child("object");
    // Without an object a template has nothing to give, so here a missing child means failure and
    // not an empty result.
    if (!on) {
        error(f.at(n), "expected an <object> in the template");
        return std::nullopt;
    }
    t.object = p.object(on);
    return t;
}

}  // namespace platform::tiled
