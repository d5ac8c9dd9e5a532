#pragma once
// Files of the source tree for a benchmark program started anywhere inside it.
#include <filesystem>
#include <string>

namespace bench {

// `relative` in the working folder or the nearest folder above it that has it; `relative` when none does.
inline std::string findUp(const std::string& relative) {
    namespace fs = std::filesystem;
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / relative)) return (dir / relative).string();
        if (dir == dir.root_path()) break;
    }
    return relative;
}

}  // namespace bench
