#pragma once
// The 32 named layers, declared once in assets/layers.json.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LayerTable {
public:
    static constexpr int kCount = 32;
    LayerTable();
    // -1 when no layer has this name.
    int indexOf(std::string_view name) const;
    const std::string& name(int index) const { return names_[static_cast<std::size_t>(index & 31)]; }
    void setName(int index, std::string name) { names_[static_cast<std::size_t>(index & 31)] = std::move(name); }
    // Only the built-in names (no table was read or set).
    bool builtInOnly() const { return names_ == LayerTable().names_; }
    // The names in use, by index.
    std::vector<std::string> names() const;
    // Bit mask of the named layers; unknown names are reported through `unknown`.
    uint32_t mask(const std::vector<std::string>& names, std::vector<std::string>* unknown = nullptr) const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace platform
