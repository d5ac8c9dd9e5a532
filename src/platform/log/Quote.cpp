#include "platform/log/Quote.hpp"

#include <fmt/format.h>

namespace platform {
namespace {

// Where to cut so that no UTF-8 sequence is split.
std::size_t cutAt(std::string_view text, std::size_t maxBytes) {
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

std::string shortened(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    return fmt::format("{}... ({} bytes)", text.substr(0, cutAt(text, maxBytes)), text.size());
}

std::string quotedPrefix(std::string_view text, std::size_t maxBytes) {
    const bool cut = text.size() > maxBytes;
    std::string out = "\"";
    // Control characters as escapes, so that a quoted value stays on its line.
    for (const char c : cut ? text.substr(0, cutAt(text, maxBytes)) : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    if (!cut) return out + "\"";
    return fmt::format("{}...\" ({} bytes)", out, text.size());
}

}  // namespace platform
