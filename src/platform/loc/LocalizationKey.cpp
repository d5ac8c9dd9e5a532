/*
 * Checks a key against the union of keys in a folder's .csv tables. checkLocalizationKey derives
 * the folder from the assets root and turns a miss into a field error, while localizationKeyKnown
 * answers from a per-folder cache guarded by one mutex. Each lookup still lists the folder to
 * compare write times, but parses the tables only when those differ.
 */
#include "platform/loc/LocalizationKey.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/loc/LocalizationTable.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace platform {
namespace fs = std::filesystem;

namespace {

struct FolderKeys {
    std::map<std::string, fs::file_time_type> stamps;  // file -> last write, to notice edits
    std::set<std::string, std::less<>> keys;
};

std::map<std::string, fs::file_time_type> stampsOf(const std::string& folder) {
    std::map<std::string, fs::file_time_type> out;
    std::error_code ec;
    // A missing folder sets ec, so the map comes back empty instead of an exception being thrown.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".csv")
            out[it->path().string()] = fs::last_write_time(it->path(), ec);
    return out;
}

}  // namespace

bool localizationKeyKnown(const std::string& tablesFolder, std::string_view key) {
    // Scene checks run for every load; the tables are read once per change.
    static std::mutex mutex;
    static std::map<std::string, FolderKeys, std::less<>> folders;
    const std::lock_guard lock(mutex);
    auto stamps = stampsOf(tablesFolder);
    if (stamps.empty()) return true;
    FolderKeys& f = folders[tablesFolder];
    // Comparing whole maps also catches added and deleted files, not just edited ones.
    if (f.stamps != stamps) {
        f.keys.clear();
        for (const auto& [file, stamp] : stamps) {
            std::vector<std::string> ignored;  // the tables' own errors are reported where they are read
            const LocalizationTable table = LocalizationTable::readFile(file, {}, ignored);
            for (const auto& e : table.entries()) f.keys.insert(e.key);
        }
        // These stamps were taken before the files were read, so an edit made meanwhile shows as a
        // difference on the next call.
        f.stamps = std::move(stamps);
    }
    return f.keys.count(key) > 0;
}

void checkLocalizationKey(std::string_view key, FieldContext& ctx) {
    if (key.empty() || !ctx.assets()) return;
    const std::string folder = (fs::path(ctx.assets()->root()) / kLocalizationFolder).string();
    if (!localizationKeyKnown(folder, key))
        ctx.error(fmt::format("unknown localization key \"{}\" (no table in {} has it)", key, folder));
}

}  // namespace platform
