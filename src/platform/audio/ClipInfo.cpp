/*
 * Works out a clip's length and format without decoding any audio. readClipInfo picks a reader by
 * the first four bytes and passes on the open stream, which each reader rewinds to the start. WAV
 * length comes from the data chunk's size, Ogg length from the last page's sample position. Input
 * that does not fit gives nullopt.
 */
#include "platform/audio/ClipInfo.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// Built byte by byte, so the result depends neither on the host's byte order nor on alignment.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::optional<ClipInfo> readWav(std::ifstream& in) {
    unsigned char head[12];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head + 8, "WAVE", 4) != 0) return std::nullopt;
    // Stays 0 until a "fmt " chunk is read, so a data chunk that comes before it is refused
    // instead of divided by zero.
    uint32_t byteRate = 0;
    ClipInfo info;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            info.channels = le16(fmt + 2);
            info.sampleRate = static_cast<int>(le32(fmt + 4));
            byteRate = le32(fmt + 8);
            // 16 bytes of the chunk are already consumed: a size of 18 skips 2 more, and an odd
            // size skips its padding byte too.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // For example, 176400 bytes at 88200 bytes per second last 2 seconds.
            info.seconds = static_cast<double>(size) / byteRate;
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return std::nullopt;
}

// The identification header sits in the first page; the last page's granule
// position is the number of samples per channel in the stream.
std::optional<ClipInfo> readOgg(std::ifstream& in) {
    // Room for the fixed page header, the longest segment table (255 entries) and the 16 packet
    // bytes read below.
    unsigned char page[27 + 255 + 16];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(page), 27)) return std::nullopt;
    const int segments = page[26];
    if (!in.read(reinterpret_cast<char*>(page + 27), segments + 16)) return std::nullopt;
    const unsigned char* packet = page + 27 + segments;
    if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) return std::nullopt;
    ClipInfo info;
    info.channels = packet[11];
    info.sampleRate = static_cast<int>(le32(packet + 12));
    if (info.sampleRate <= 0) return std::nullopt;

    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page has at most 27 + 255 + 255 * 255 = 65307 bytes, so 65536 bytes reach back to the
    // start of a page that ends the file.
    const std::streamoff tail = size < 65536 ? size : 65536;
    std::vector<unsigned char> buf(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(buf.data()), tail)) return std::nullopt;
    // Searches backwards, so the first match is the last page. The first i tried is size - 14,
    // whose granule ends at i + 13, the buffer's last byte; a shorter buffer skips the loop.
    for (std::size_t i = buf.size() >= 14 ? buf.size() - 13 : 0; i-- > 0;) {
        if (std::memcmp(&buf[i], "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | buf[i + 6 + static_cast<std::size_t>(b)];
        info.seconds = static_cast<double>(granule) / info.sampleRate;
        return info;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClipInfo> readClipInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4];
    if (!in || !in.read(magic, 4)) return std::nullopt;
    if (std::memcmp(magic, "RIFF", 4) == 0) return readWav(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return readOgg(in);
    return std::nullopt;
}

}  // namespace platform
