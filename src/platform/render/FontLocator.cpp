/*
 * Turns a font name into a file path and remembers the answer. find() checks its cache first; on a
 * miss, locate() tries the name's package folder, then fontconfig, then the default face, and the
 * first existing file wins. Each new name can therefore cost a child process, but a repeated one
 * costs only a map lookup.
 */
#include "platform/render/FontLocator.hpp"

#include "platform/log/Log.hpp"
#include "platform/ui/FontName.hpp"

#include <cstdio>
#include <filesystem>

namespace platform {
namespace {
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The pattern is placed between single quotes in a shell command, so only the characters listed
// here pass; a quote, slash or comma rejects the whole pattern.
bool safePattern(std::string_view s) {
    if (s.empty() || s.size() > 100) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                        c == '-' || c == ':' || c == '=' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

std::string FontLocator::askFontconfig(std::string_view pattern) {
    if (!safePattern(pattern)) return {};
    const std::string command = "fc-match -f '%{file}' '" + std::string(pattern) + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return isFile(out) ? out : std::string();
}

std::string FontLocator::locate(std::string_view name) const {
    const std::string stem(name.empty() ? kDefaultFont : name);
    // "DejaVuSans-Bold" is tried as a file in its folder, while "DejaVu Sans:bold" can only be a
    // pattern and goes straight to fc-match.
    if (stem.find(' ') == std::string::npos && stem.find(':') == std::string::npos) {
        const std::string_view folder = fontFolder(stem);
        const std::string standard = std::string(folder.empty() ? kStandardFolder : folder) + "/" + stem + ".ttf";
        if (isFile(standard)) return standard;
    }
    if (std::string asked = askFontconfig(stem); !asked.empty()) return asked;
    const std::string fallback = std::string(kStandardFolder) + "/" + kDefaultFont + ".ttf";
    if (isFile(fallback)) return fallback;
    return askFontconfig("DejaVu Sans");
}

const std::string& FontLocator::find(std::string_view name) {
    auto it = found_.find(name);
    if (it != found_.end()) return it->second;
    std::string file = locate(name);
    if (file.empty())
        Log::errorf("no font for \"{}\": install fonts-dejavu-core (texts are not drawn without it)", name);
    // An empty result is stored too, so a missing font is searched for and logged once per name.
    // Map nodes do not move, so returned references survive later insertions.
    return found_.emplace(std::string(name), std::move(file)).first->second;
}

}  // namespace platform
