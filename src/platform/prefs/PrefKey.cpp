/*
 * Checks preference keys byte by byte and renders them for messages, including those the check
 * refuses.
 */
#include "platform/prefs/PrefKey.hpp"

#include <fmt/format.h>

namespace platform {

bool isValidPrefKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxPrefKeyBytes) return false;
    for (const char c : key) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters; the cast keeps them valid.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string quotedPrefKey(std::string_view key) {
    std::string out = "\"";
    // The cut comes before escaping: a 300-byte key shows its first 256 bytes, then "...".
    for (const char c : key.substr(0, kMaxPrefKeyBytes)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\0')
            out += "\\0";
        else if (u < 0x20 || u == 0x7f)
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    if (key.size() > kMaxPrefKeyBytes) out += "...";
    return out + "\"";
}

}  // namespace platform
