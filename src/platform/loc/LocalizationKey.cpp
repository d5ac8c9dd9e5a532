#include "platform/loc/LocalizationKey.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/loc/LocalizationTable.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <set>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The keys of every table in the assets' Localization folder, read on the first check.
struct KnownKeys {
    bool read = false;
    bool anyTable = false;
    std::set<std::string, std::less<>> keys;
};

void readKeys(const std::string& folder, KnownKeys& known) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".csv") continue;
        known.anyTable = true;
        std::vector<std::string> ignored;  // the tables' own errors are reported where they are read
        const LocalizationTable table = LocalizationTable::readFile(it->path().string(), {}, ignored);
        for (const auto& e : table.entries()) known.keys.insert(e.key);
    }
    known.read = true;
}

std::string tablesFolder(const AssetDatabase& assets) {
    // The game's tables, also for a build list kept in another folder (the browser's converted levels).
    return (fs::path(assets.rootFor(kLocalizationFolder)) / kLocalizationFolder).string();
}

}  // namespace

bool localizationKeyKnown(AssetDatabase& assets, std::string_view key) {
    // Scenes may be read on a loading thread while the game thread reads another.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    KnownKeys& known = assets.derived<KnownKeys>();
    if (!known.read) readKeys(tablesFolder(assets), known);
    return !known.anyTable || known.keys.count(key) > 0;
}

void checkLocalizationKey(std::string_view key, FieldContext& ctx) {
    if (key.empty() || !ctx.assets()) return;
    if (!localizationKeyKnown(*ctx.assets(), key))
        ctx.error(fmt::format("unknown localization key \"{}\" (no table in {} has it)", key,
                              tablesFolder(*ctx.assets())));
}

}  // namespace platform
