#include "platform/ui/FontName.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace platform {

bool isKnownFont(std::string_view name) {
    return std::find(kFontFaces.begin(), kFontFaces.end(), name) != kFontFaces.end();
}

std::string fontFileName(std::string_view name) { return fmt::format("{}.ttf", name); }

std::string knownFontList() { return fmt::format("{}", fmt::join(kFontFaces, ", ")); }

void FieldCodec<FontName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_string()) return expectedError(ctx, "a font name (string)", j);
    const std::string name = j.get<std::string>();
    if (!isKnownFont(name)) ctx.error(fmt::format("unknown font '{}' (fonts: {})", name, knownFontList()));
}

}  // namespace platform
