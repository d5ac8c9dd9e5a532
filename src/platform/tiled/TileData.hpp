#pragma once
// The cell data of a tile layer or chunk as the editor stores it: CSV text, or
// base64 of little-endian 32-bit global ids, plain or compressed with gzip, zlib
// or zstd.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::tiled {

// Decodes `count` global ids into `out`. False with the reason in `why`
// ("expected 64 tiles, got 63", "not base64", "zstd: ...").
bool decodeTileData(std::string_view text, std::string_view encoding, std::string_view compression,
                    std::size_t count, std::vector<uint32_t>& out, std::string& why);

// The parts of the same decoding, for tests and the other readers.
bool decodeBase64(std::string_view text, std::string& out);
bool inflateBytes(std::string_view in, std::string_view compression, std::size_t expected, std::string& out,
                  std::string& why);

}  // namespace platform::tiled
