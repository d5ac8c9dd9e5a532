#pragma once
// FontName: a font face named in data. The faces are those of the Debian font
// packages that the game finds on the system at run time; data naming another is refused.
#include "platform/reflect/FieldCodec.hpp"

#include <array>
#include <string>
#include <string_view>

namespace platform {

struct FontName {
    std::string name = "DejaVuSans";
    FontName() = default;
    FontName(std::string n) : name(std::move(n)) {}
    FontName(const char* n) : name(n) {}
    friend bool operator==(const FontName&, const FontName&) = default;
};

// A face and the folder its Debian package installs it in. The DejaVu faces cover
// Latin, Greek and Cyrillic; Quicksand (fonts-quicksand) is the game's general face
// and has no Cyrillic, which Comfortaa (fonts-comfortaa) brings for Russian.
struct FontFace {
    std::string_view name;
    std::string_view folder;
};
inline constexpr std::string_view kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr std::array<FontFace, 8> kFontFaces = {{
    {"DejaVuSans", kDejaVuFolder},
    {"DejaVuSans-Bold", kDejaVuFolder},
    {"DejaVuSansMono", kDejaVuFolder},
    {"DejaVuSansMono-Bold", kDejaVuFolder},
    {"DejaVuSerif", kDejaVuFolder},
    {"DejaVuSerif-Bold", kDejaVuFolder},
    {"Quicksand-Bold", "/usr/share/fonts/truetype/quicksand"},
    {"Comfortaa-Bold", "/usr/share/fonts/truetype/comfortaa"},
}};

// The folder of a known face; empty for any other name.
std::string_view fontFolder(std::string_view name);
bool isKnownFont(std::string_view name);
// The face's file name ("DejaVuSans-Bold.ttf"), for the presenter to look up.
std::string fontFileName(std::string_view name);
// "DejaVuSans, DejaVuSans-Bold, ..." for messages.
std::string knownFontList();

template <>
struct FieldCodec<FontName> {
    static void validate(const nlohmann::json& j, FieldContext& ctx);
    static void apply(FontName& v, const nlohmann::json& j, FieldContext&) { v.name = j.get<std::string>(); }
    static nlohmann::json dump(const FontName& v) { return v.name; }
};

}  // namespace platform
