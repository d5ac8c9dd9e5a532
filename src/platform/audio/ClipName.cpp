/*
 * Turns a sound name from data into the path of a file in a root's sounds folder, and refuses data
 * whose name finds none. One search serves both lookups, which differ only in who says whether a
 * file exists: the disk itself, or the asset database with its remembered answers.
 */
#include "platform/audio/ClipName.hpp"

#include "platform/data/AssetDatabase.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace platform {

namespace {
template <class IsFile>
std::string clipFile(std::string_view assetsRoot, std::string_view name, IsFile&& isFile) {
    namespace fs = std::filesystem;
    if (name.empty() || name.starts_with('/') || name.find("..") != std::string_view::npos) return {};
    const fs::path named = fs::path(assetsRoot) / "sounds" / std::string(name);
    // "jump.wav" is taken as written when it exists; a dotted name that is no file, such as
    // "step.left", goes on to be tried as "step.left.wav".
    if (named.has_extension() && isFile(named.string())) return named.string();
    for (const char* ext : {".wav", ".ogg"}) {
        fs::path p = named;
        p += ext;
        if (isFile(p.string())) return p.string();
    }
    return {};
}
}  // namespace

std::string clipFile(std::string_view assetsRoot, std::string_view name) {
    return clipFile(assetsRoot, name, [](const std::string& file) {
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    });
}

std::string clipFile(const AssetDatabase& assets, std::string_view name) {
    // An earlier root wins whatever the extension: its "jump.ogg" hides a later root's "jump.wav".
    for (const auto& root : assets.roots())
        if (std::string f = clipFile(root, name, [&](const std::string& file) { return assets.isFile(file); });
            !f.empty())
            return f;
    return {};
}

void FieldCodec<ClipName>::validate(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return expectedError(ctx, "a sound name (string)", j);
    const std::string name = j.get<std::string>();
    if (name.empty() || !ctx.assets()) return;
    if (clipFile(*ctx.assets(), name).empty())
        ctx.error(fmt::format("unknown sound '{}' (no {}/sounds/{} with .wav or .ogg)", name, ctx.assets()->root(),
                              name));
}

}  // namespace platform
