/*
 * Finds the file behind a sound name and, when data is validated, reports names that have none.
 * Both use the same lookup, so a name that passes validation is one that clipFile could resolve at
 * that moment.
 */
#include "platform/audio/ClipName.hpp"

#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace platform {

std::string clipFile(std::string_view assetsRoot, std::string_view name) {
    namespace fs = std::filesystem;
    // A name with a leading slash would replace the assets folder when joined to it, and ".."
    // could climb out of it.
    if (name.empty() || name.starts_with('/') || name.find("..") != std::string_view::npos) return {};
    std::error_code ec;
    const fs::path named = fs::path(assetsRoot) / "sounds" / std::string(name);
    if (named.has_extension() && fs::is_regular_file(named, ec)) return named.string();
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = named;
        // Appends rather than replaces an extension: "step.v2" is tried as "step.v2.wav", then
        // "step.v2.ogg".
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string clipFile(const AssetDatabase& assets, std::string_view name) {
    for (const auto& root : assets.roots())
        if (std::string f = clipFile(root, name); !f.empty()) return f;
    return {};
}

void FieldCodec<ClipName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "a sound name (string)", j);
    const std::string name = j.get<std::string>();
    // Without an asset database there is nothing to look in, so any string passes.
    if (name.empty() || !ctx.assets()) return;
    if (clipFile(*ctx.assets(), name).empty())
        ctx.error(fmt::format("unknown sound '{}' (no {}/sounds/{} with .wav or .ogg)", name, ctx.assets()->root(),
                              name));
}

}  // namespace platform
