/*
 * Looks fonts up in the fixed kFontFaces table and uses that lookup to refuse unknown names in
 * data, listing the accepted ones in the message.
 */
#include "platform/ui/FontName.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace platform {

std::string_view fontFolder(std::string_view name) {
    for (const FontFace& f : kFontFaces)
        if (f.name == name) return f.folder;
    return {};
}

// An empty folder stands for an unknown name, so each table entry needs a non-empty one.
bool isKnownFont(std::string_view name) { return !fontFolder(name).empty(); }

std::string fontFileName(std::string_view name) { return fmt::format("{}.ttf", name); }

std::string knownFontList() {
    std::string out;
    for (const FontFace& f : kFontFaces) out += fmt::format("{}{}", out.empty() ? "" : ", ", f.name);
    return out;
}

void FieldCodec<FontName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    // apply calls get<std::string>, which throws for other JSON types, so they are refused here.
    if (!j.is_string()) return expectedError(ctx, "a font name (string)", j);
    const std::string name = j.get<std::string>();
    if (!isKnownFont(name)) ctx.error(fmt::format("unknown font '{}' (fonts: {})", name, knownFontList()));
}

}  // namespace platform
