/*
 * Maps layer names to indexes and bit masks over a fixed table of 32 slots, in which an empty
 * string marks an unused slot.
 */
#include "platform/data/LayerTable.hpp"

#include <cstdint>

namespace platform {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::indexOf(std::string_view name) const {
    // Without this check an empty name would match the first unused slot, index 3 in the built-in
    // table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::vector<std::string> LayerTable::names() const {
    std::vector<std::string> out;
    for (const auto& n : names_)
        if (!n.empty()) out.push_back(n);
    return out;
}

uint32_t LayerTable::mask(const std::vector<std::string>& names, std::vector<std::string>* unknown) const {
    uint32_t m = 0;
    for (const auto& n : names) {
        const int i = indexOf(n);
        if (i < 0) {
            if (unknown) unknown->push_back(n);
            continue;
        }
        // indexOf returns at most 31, so the shift stays within 32 bits. "Water" and "UI" give 16
        // | 32 = 48.
        m |= 1u << i;
    }
    return m;
}

}  // namespace platform
