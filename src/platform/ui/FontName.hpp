#pragma once
// FontName: a font face named in data. The faces are those of the DejaVu fonts
// that the game finds on the system at run time; data naming another is refused.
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

inline constexpr std::array<std::string_view, 6> kFontFaces = {
    "DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSerif", "DejaVuSerif-Bold",
};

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
