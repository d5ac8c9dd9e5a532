/*
 * Writes straight into an existing path that is neither a regular file nor a folder, and goes
 * through a temporary neighbour and a rename for the rest.
 */
#include "app/FileWrite.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace app {

namespace {

bool writeInto(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << text;
    // Flushed before the test, since a full disk may show only once the buffer is written out.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

bool writeFileWhole(const std::string& given, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = given;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return !fs::is_directory(status) && writeInto(path, text);
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        // Renaming over the link would replace the link itself, so its target becomes the path.
        path = fs::weakly_canonical(path, ec);
        if (ec) return false;
    }
    // In the same folder, because a rename cannot cross file systems.
    const fs::path tmp = fs::path(path).concat(".writing.tmp");
    if (!writeInto(tmp, text)) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace app
