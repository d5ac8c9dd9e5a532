/*
 * Writes one tile grid and its objects as map text in many storage forms, so that a reader can be
 * tried on the same map in each. mapText picks the form: flat turns the grid, or a chunk of it,
 * into a row-by-row list of ids, which is then written as numbers or tags, or packed by bytesOf,
 * compressed if asked and turned into base64. The JSON forms must come last in Form, since mapText
 * and extension tell them apart by order. Folder supplies a temp directory that goes away with the
 * object.
 */
#include "tiled/MapFixture.hpp"

#include <fmt/format.h>
#include <zlib.h>
#include <zstd.h>

#include <fstream>
#include <random>

namespace mapfixture {
namespace fs = std::filesystem;

const char* formName(Form f) {
    // Indexed by the enum's value, so the names must stand in the order of Form; a new form needs
    // its name at the same position.
    static const char* kNames[] = {"csv", "base64", "gzip", "zlib", "zstd", "xml tiles", "infinite", "json array",
                                   "json zlib", "json infinite"};
    return kNames[static_cast<int>(f)];
}

Folder::Folder() {
    std::random_device rd;
    // A random 32-bit number as eight hex digits keeps tests that run at the same time in separate
    // folders.
    dir_ = fs::temp_directory_path() / fmt::format("platformer-maps-{:08x}", rd());
    fs::create_directories(dir_);
}

Folder::~Folder() {
    // Failure to remove is swallowed, as a destructor must not throw.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string Folder::write(const std::string& name, const std::string& text) const {
    const fs::path p = dir_ / name;
    // The name may contain subfolders, which are made here. Binary mode keeps the text byte for
    // byte, and the unnamed stream is closed before the path is returned.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

std::string groundTileset() {
    // Absolute, because the maps that refer to it lie in a temp folder. It is resolved against the
    // working directory, which must therefore be the one holding assets.
    return (fs::absolute(fs::path("assets") / "maps" / "tilesets" / "ground.tsx")).lexically_normal().string();
}

namespace {

std::string bytesOf(const std::vector<uint32_t>& gids) {
    std::string out;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((g >> (8 * i)) & 0xFF));
    return out;
}

std::string deflateBytes(const std::string& in, bool gzip) {
    z_stream z{};
    // A window size of 15 asks zlib for its own header and checksum; adding 16 asks for the gzip
    // wrapper instead.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the init because it depends on the stream's settings. With that
    // much room a single deflate call with Z_FINISH can take the whole input, and total_out then
    // gives the true length.
    std::string out(deflateBound(&z, static_cast<uLong>(in.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string zstdBytes(const std::string& in) {
    std::string out(ZSTD_compressBound(in.size()), '\0');
    // The compression runs before the resize it is an argument of, so it still sees the full
    // buffer, which is then cut to the size written.
    out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
    return out;
}

std::string base64(const std::string& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // Three bytes make 24 bits, read out as four digits of 6 bits: the bytes 2, 0, 0 give
        // "AgAA". The casts to unsigned char keep bytes from 0x80 up from spreading their sign
        // over the other bits.
        const uint32_t v = static_cast<unsigned char>(in[i]) << 16 | static_cast<unsigned char>(in[i + 1]) << 8 |
                           static_cast<unsigned char>(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += k[(v >> s) & 63];
    }
    // One byte left over gives two digits and "==", two give three digits and "=", so the length
    // stays a multiple of four: a lone byte 2 becomes "Ag==".
    if (i < in.size()) {
        uint32_t v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Reads a w by h window whose corner may lie outside the grid, even at negative positions. Cells
// beyond the grid, or beyond the end of a shorter row, read as 0, which lets a chunk overhang the
// drawing.
std::vector<uint32_t> flat(const Grid& g, int x0, int y0, int w, int h) {
    std::vector<uint32_t> out;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            out.push_back(y >= 0 && y < static_cast<int>(g.size()) && x >= 0 && x < static_cast<int>(g[y].size())
                              ? g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]
                              : 0);
    return out;
}

std::string csv(const std::vector<uint32_t>& v, int w) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out += std::to_string(v[i]);
        // The line break follows the comma at each row's end, and the last value gets neither: 1
        // to 4 with a width of 2 gives "1,2," and then "3,4". An empty list skips the loop, so a
        // width of 0 is never divided by.
        if (i + 1 < v.size()) out += (i + 1) % static_cast<std::size_t>(w) == 0 ? ",\n" : ",";
    }
    return out;
}

bool emptyChunk(const std::vector<uint32_t>& v) {
    for (uint32_t g : v)
        if (g) return false;
    return true;
}

}  // namespace

std::string extension(Form form) { return form >= Form::JsonArray ? ".tmj" : ".tmx"; }

// The XML forms use objectsXml and the JSON forms objectsJson; the other argument is ignored.
std::string mapText(Form form, const Grid& grid, const std::string& layerName, const std::string& objectsXml,
                    const nlohmann::json& objectsJson) {
    // The first row sets the width for the whole map; flat fills shorter rows with 0 and cuts
    // longer ones. An empty grid gives 0 by 0.
    const int h = static_cast<int>(grid.size()), w = h ? static_cast<int>(grid[0].size()) : 0;
    const std::vector<uint32_t> all = flat(grid, 0, 0, w, h);
    constexpr int kChunk = 16;
    if (form >= Form::JsonArray) {
        nlohmann::json layer = {{"type", "tilelayer"}, {"id", 1}, {"name", layerName}, {"width", w}, {"height", h},
                                {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}};
        if (form == Form::JsonArray) layer["data"] = all;
        if (form == Form::JsonZlib) {
            layer["encoding"] = "base64";
            layer["compression"] = "zlib";
            layer["data"] = base64(deflateBytes(bytesOf(all), false));
        }
        if (form == Form::JsonInfinite) {
            // One chunk row above and one column left of the drawing, empty and so left out.
            layer["chunks"] = nlohmann::json::array();
            for (int cy = -kChunk; cy < h; cy += kChunk)
                for (int cx = -kChunk; cx < w; cx += kChunk) {
                    const auto cells = flat(grid, cx, cy, kChunk, kChunk);
                    if (emptyChunk(cells)) continue;
                    layer["chunks"].push_back(
                        {{"x", cx}, {"y", cy}, {"width", kChunk}, {"height", kChunk}, {"data", cells}});
                }
        }
        // nlohmann reads a brace list as an object when each item is a pair starting with a
        // string, and as an array otherwise. The extra braces around the tileset therefore make an
        // array of one object.
        nlohmann::json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"renderorder", "right-down"},
                              {"width", w}, {"height", h}, {"tilewidth", 64}, {"tileheight", 64},
                              {"infinite", form == Form::JsonInfinite}, {"version", "1.8"},
                              {"tilesets", {{{"firstgid", 1}, {"source", groundTileset()}}}},
                              {"layers", {layer, {{"type", "objectgroup"}, {"id", 2}, {"name", "Things"},
                                                  {"objects", objectsJson}}}}};
        return map.dump(1);
    }
    std::string data;
    switch (form) {
        case Form::Csv: data = "<data encoding=\"csv\">\n" + csv(all, w) + "\n</data>"; break;
        case Form::Base64: data = "<data encoding=\"base64\">" + base64(bytesOf(all)) + "</data>"; break;
        case Form::Gzip:
            data = "<data encoding=\"base64\" compression=\"gzip\">" + base64(deflateBytes(bytesOf(all), true)) + "</data>";
            break;
        case Form::Zlib:
            data = "<data encoding=\"base64\" compression=\"zlib\">" + base64(deflateBytes(bytesOf(all), false)) + "</data>";
            break;
        case Form::Zstd:
            data = "<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdBytes(bytesOf(all))) + "</data>";
            break;
        case Form::XmlTiles:
            data = "<data>";
            // An empty cell still needs its tag, since a tile's position follows from its place in
            // the sequence.
            for (uint32_t g : all) data += g ? fmt::format("<tile gid=\"{}\"/>", g) : "<tile/>";
            data += "</data>";
            break;
        case Form::Infinite:
            data = "<data encoding=\"csv\">";
            // Same walk as the JSON chunks. A grid of 4 by 2 visits corners -16 and 0 both ways,
            // and of these four chunks just the one at (0, 0) is written, its 8 cells padded with
            // zeros to 256.
            for (int cy = -kChunk; cy < h; cy += kChunk)
                for (int cx = -kChunk; cx < w; cx += kChunk) {
                    const auto cells = flat(grid, cx, cy, kChunk, kChunk);
                    if (emptyChunk(cells)) continue;
                    data += fmt::format("<chunk x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\">\n{}\n</chunk>", cx, cy,
                                        kChunk, kChunk, csv(cells, kChunk));
                }
            data += "</data>";
            break;
        // The JSON forms have returned above and do not get here.
        default: break;
    }
    // Values go in without XML escaping, so layerName and objectsXml must already be valid there.
    // Tests expect errors at exact lines and columns of this layout, so its line breaks and
    // one-space indents matter.
    return fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="{}" height="{}" tilewidth="64" tileheight="64" infinite="{}">
 <tileset firstgid="1" source="{}"/>
 <layer id="1" name="{}" width="{}" height="{}">
  {}
 </layer>
 <objectgroup id="2" name="Things">{}</objectgroup>
</map>
)",
                       w, h, form == Form::Infinite ? 1 : 0, groundTileset(), layerName, w, h, data, objectsXml);
}

}  // namespace mapfixture
