/*
 * Checks picture names by turning each into a file path and asking whether that file exists. The
 * public checkSpriteName asks the disk and the codec's validate asks the AssetDatabase, but both
 * share one template, so the rules and messages stay the same. An empty result means the name
 * passed; validate reports anything else through its context.
 */
#include "platform/ui/SpriteName.hpp"

#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace platform {

std::string spriteFile(std::string_view assetsRoot, std::string_view name) {
    return fmt::format("{}/sprites/{}.png", assetsRoot, name);
}

namespace {
// The name's form is tested before isFile runs, so a name such as "a/../b" is rejected without a
// lookup.
template <class IsFile>
std::string checkSpriteName(std::string_view assetsRoot, std::string_view name, IsFile&& isFile) {
    // Names stay inside the sprites folder.
    if (name.starts_with('/') || name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return fmt::format("the picture name '{}' must be a path inside sprites/ (no '..', no leading '/')", name);
    const std::string file = spriteFile(assetsRoot, name);
    if (!isFile(file)) return fmt::format("unknown picture '{}' (there is no file {})", name, file);
    return {};
}
}  // namespace

std::string checkSpriteName(std::string_view assetsRoot, std::string_view name) {
    return checkSpriteName(assetsRoot, name, [](const std::string& file) {
        // With an error_code a failed query returns false instead of throwing, so it reads as an
        // unknown picture.
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    });
}

void FieldCodec<SpriteName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "a picture name (string)", j);
    const std::string name = j.get<std::string>();
    // Without an asset database only the JSON type is checked.
    if (name.empty() || !ctx.assets()) return;
    const AssetDatabase& assets = *ctx.assets();
    const std::string problem = checkSpriteName(assets.rootFor(spriteFile("", name).substr(1)), name,
                                                [&](const std::string& file) { return assets.isFile(file); });
    if (!problem.empty()) ctx.error(problem);
}

}  // namespace platform
