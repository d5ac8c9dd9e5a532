#pragma once
// Writes the header of a 16-bit PCM WAV file, for tests that make their own sounds: the
// samples (dataBytes of them) follow it. An extra chunk before the samples (`extraChunk`,
// padded to an even size as the format asks) tries a reader's skipping of chunks it does
// not know.
#include <cstdint>
#include <ostream>
#include <string_view>

namespace testsupport {

inline void putLittleEndian(std::ostream& o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

inline void writeWavHeader(std::ostream& o, uint32_t rate, uint16_t channels, uint32_t dataBytes,
                           std::string_view extraChunk = {}) {
    const auto extra = static_cast<uint32_t>(extraChunk.size());
    const uint32_t extraTotal = extra ? 8 + extra + (extra % 2) : 0;
    o.write("RIFF", 4);
    putLittleEndian(o, 4 + 24 + extraTotal + 8 + dataBytes, 4);
    o.write("WAVEfmt ", 8);
    putLittleEndian(o, 16, 4);
    putLittleEndian(o, 1, 2);  // PCM
    putLittleEndian(o, channels, 2);
    putLittleEndian(o, rate, 4);
    putLittleEndian(o, rate * channels * 2, 4);
    putLittleEndian(o, channels * 2u, 2);
    putLittleEndian(o, 16, 2);
    if (extra) {
        o.write("LIST", 4);
        putLittleEndian(o, extra, 4);
        o.write(extraChunk.data(), static_cast<std::streamsize>(extra));
        if (extra % 2) o.put('\0');
    }
    o.write("data", 4);
    putLittleEndian(o, dataBytes, 4);
}

}  // namespace testsupport
