/*
 * Decodes the text of a tile layer into global tile ids. CSV is parsed straight into numbers;
 * base64 goes through bytes, an optional decompression and a final assembly of four bytes per id.
 * decodeTileData checks the encoding and compression names before any work, and both paths fail
 * unless exactly `count` ids come out. Each failure leaves its reason in `why`.
 */
#include "platform/tiled/TileData.hpp"

#include <fmt/format.h>
#include <zlib.h>
#include <zstd.h>

#include <charconv>

namespace platform::tiled {
namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Any run of commas and white space separates two ids, so an empty field is skipped and shows up
// as a wrong count. On failure `out` may hold the ids read so far.
bool parseCsv(std::string_view text, std::size_t count, std::vector<uint32_t>& out, std::string& why) {
    out.clear();
    out.reserve(count);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (isSpace(text[i]) || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        uint32_t v = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
        // Also catches a minus sign and a number too large for 32 bits. Positions in the messages
        // count from 1.
        if (ec != std::errc() || end == text.data() + i) {
            why = fmt::format("CSV: expected a tile id at character {}", i + 1);
            return false;
        }
        out.push_back(v);
        // One id too many settles the result, so the rest of the text is not read.
        if (out.size() > count) break;
        i = static_cast<std::size_t>(end - text.data());
        if (i < text.size() && !isSpace(text[i]) && text[i] != ',') {
            why = fmt::format("CSV: unexpected '{}' at character {}", text[i], i + 1);
            return false;
        }
    }
    if (out.size() != count) {
        why = out.size() > count ? fmt::format("expected {} tiles, got more", count)
                                 : fmt::format("expected {} tiles, got {}", count, out.size());
        return false;
    }
    return true;
}

}  // namespace

bool decodeBase64(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    // Collects 6 bits per character and gives out a byte once 8 are there. "TWFu" has the values
    // 19, 22, 5 and 46; after two of them `acc` is 1238 with 12 bits, and 1238 >> 4 = 77 is "M".
    // The 4 bits left start the next byte.
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = base64Value(c);
        // After a "=", only more "=" or white space may follow.
        if (v < 0 || padding) return false;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

bool inflateBytes(std::string_view in, std::string_view compression, std::size_t expected, std::string& out,
                  std::string& why) {
    // The buffer has the full expected size from the start and never grows, so data that unpacks
    // to more is a failure instead of a larger allocation.
    out.assign(expected, '\0');
    if (compression == "zstd") {
        const std::size_t n = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
        if (ZSTD_isError(n)) {
            why = fmt::format("zstd: {}", ZSTD_getErrorName(n));
            return false;
        }
        // Fewer bytes than expected still count as success here; decodeTileData compares the size
        // afterwards.
        out.resize(n);
        return true;
    }
    // Zeroed, so zlib uses its default allocators. Window bits of 15 + 16 accept a gzip header and
    // 15 a zlib header, so the data must match the name in `compression`.
    z_stream z{};
    // 15 + 32: read a zlib or a gzip header, whichever is there.
    if (inflateInit2(&z, compression == "gzip" ? 15 + 16 : 15) != Z_OK) {
        why = "zlib: cannot start";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // The whole input and output are given at once, so a single call must reach the end of the
    // stream; any other result is a failure.
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        // `expected` counts bytes, four to a tile, hence the division for the message.
        why = rc == Z_BUF_ERROR && z.avail_out == 0 ? fmt::format("{}: more data than the layer's {} tiles", compression, expected / 4)
                                                   : fmt::format("{}: the data is damaged or cut short", compression);
        return false;
    }
    out.resize(produced);
    return true;
}

bool decodeTileData(std::string_view text, std::string_view encoding, std::string_view compression,
                    std::size_t count, std::vector<uint32_t>& out, std::string& why) {
    if (encoding == "csv") {
        if (!compression.empty()) {
            why = fmt::format("CSV data cannot be compressed (compression '{}')", compression);
            return false;
        }
        return parseCsv(text, count, out, why);
    }
    if (encoding != "base64") {
        why = fmt::format("unknown encoding '{}' (expected csv or base64)", encoding);
        return false;
    }
    if (!compression.empty() && compression != "gzip" && compression != "zlib" && compression != "zstd") {
        why = fmt::format("unknown compression '{}' (expected gzip, zlib or zstd)", compression);
        return false;
    }
    std::string bytes;
    if (!decodeBase64(text, bytes)) {
        why = "the data is not base64";
        return false;
    }
    if (!compression.empty()) {
        std::string raw;
        if (!inflateBytes(bytes, compression, count * 4, raw, why)) return false;
        bytes = std::move(raw);
    }
    // Covers plain base64 and short decompressed data alike, and keeps the indexes below in range:
    // 64 tiles need 256 bytes.
    if (bytes.size() != count * 4) {
        why = fmt::format("expected {} tiles, got {} bytes ({} tiles)", count, bytes.size(), bytes.size() / 4);
        return false;
    }
    out.resize(count);
    // Unsigned bytes put together by shifts give the same ids on any host byte order, without sign
    // extension. The bytes 02 00 00 80 become 0x80000002, tile 2 flipped horizontally.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint32_t>(b[4 * i]) | static_cast<uint32_t>(b[4 * i + 1]) << 8 |
                 static_cast<uint32_t>(b[4 * i + 2]) << 16 | static_cast<uint32_t>(b[4 * i + 3]) << 24;
    return true;
}

}  // namespace platform::tiled
