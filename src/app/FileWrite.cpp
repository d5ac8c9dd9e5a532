#include "app/FileWrite.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace app {

bool writeFileWhole(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::path(path).concat(".writing.tmp");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace app
