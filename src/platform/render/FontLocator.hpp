#pragma once
// Finds font files at run time: the faces of the Debian font packages that
// scripts/install-deps installs (FontName's table says which folder holds each).
// The game ships no fonts of its own.
//
// A name is either a face's file name without ".ttf" ("DejaVuSans-Bold"), looked
// up in its package's folder, or a fontconfig pattern ("DejaVu Sans:bold") asked
// of fc-match. Anything not found falls back to DejaVu Sans.
#include <map>
#include <string>
#include <string_view>

namespace platform {

class FontLocator {
public:
    static constexpr const char* kStandardFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kDefaultFont = "DejaVuSans";

    // The font file for a name; empty when not even the default can be found.
    const std::string& find(std::string_view name);

    // fc-match's answer for a pattern, empty without fontconfig or for a pattern
    // with characters that do not belong in a font name.
    static std::string askFontconfig(std::string_view pattern);

private:
    std::string locate(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> found_;
};

}  // namespace platform
