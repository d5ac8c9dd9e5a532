/*
 * Merges localization tables into one map from key to texts, and answers look-ups in the current
 * language, then in the fallback one, then with the key itself. Each entry's texts line up with
 * languages_, so one index picks a language in every entry; merge keeps that true as tables
 * arrive. A look-up or language change reads the default folder first if no folder was read yet.
 * The known languages are consulted while a table is parsed, so they have to be set before the
 * reading.
 */
#include "platform/loc/LocalizationService.hpp"

#include "platform/loc/LocalizationKey.hpp"
#include "platform/loc/Phrase.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/Runtime.hpp"

#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace platform {
namespace fs = std::filesystem;

// The first assets folder that has the tables: a build list kept elsewhere (the browser's converted
// levels) reads the game's own.
LocalizationService::LocalizationService(Runtime& runtime) : root_(runtime.assets().rootFor(kLocalizationFolder)) {}
LocalizationService::LocalizationService(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

int LocalizationService::languageIndex(std::string_view name) const {
    const auto it = std::find(languages_.begin(), languages_.end(), name);
    return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

// Maps the table's language order onto ours. With languages_ holding English and French, a table
// of French and German gives column {1, 2}: German is appended at 2, and every entry already held
// gets an empty text there.
void LocalizationService::merge(const LocalizationTable& table) {
    std::vector<std::size_t> column;  // table's language -> ours
    for (const std::string& name : table.languages()) {
        int i = languageIndex(name);
        if (i < 0) {
            i = static_cast<int>(languages_.size());
            languages_.push_back(name);
            for (auto& [key, e] : entries_) e.texts.emplace_back();
        }
        column.push_back(static_cast<std::size_t>(i));
    }
    for (const LocalizedEntry& row : table.entries()) {
        auto [it, added] = entries_.try_emplace(row.key);
        // The first table to bring a key wins whole: the later row is dropped, even for languages
        // the first one lacks.
        if (!added) {
            const std::string line =
                fmt::format("{}: key \"{}\" is already in another table", table.where(row.place), row.key);
            Log::error(line);
            errors_.push_back(line);
            continue;
        }
        it->second.texts.assign(languages_.size(), std::string());
        for (std::size_t l = 0; l < row.texts.size(); ++l) it->second.texts[column[l]] = row.texts[l];
    }
    // Indexes already handed out stay valid because languages_ only grows; this picks up a
    // fallback column the table has just introduced.
    fallback_ = languageIndex(kFallbackLanguage);
    current_ = languageIndex(language_);
}

bool LocalizationService::addTable(std::string_view text, const std::string& label) {
    std::vector<std::string> errors;
    LocalizationTable table = LocalizationTable::read(text, label, known_, errors);
    for (const auto& e : errors) Log::error(e);
    errors_.insert(errors_.end(), errors.begin(), errors.end());
    merge(table);
    return errors.empty();
}

bool LocalizationService::readTables(std::string_view folder) {
    const std::string path = (fs::path(root_) / folder).string();
    // Recorded before reading, so a folder without tables is not listed and logged again at every
    // look-up.
    if (!foldersRead_.insert(path).second) return true;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> files;
    std::error_code ec;
    // A missing or unreadable folder sets ec instead of throwing and leaves files empty, which the
    // next branch reports.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".csv") files.push_back(it->path().string());
    // Directory order is unspecified; sorting fixes which table wins a duplicate key and the order
    // of languages_.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        const std::string line = fmt::format("{}: no localization tables (.csv files); texts show their keys", path);
        Log::error(line);
        errors_.push_back(line);
        return false;
    }
    bool ok = true;
    for (const auto& file : files) {
        std::vector<std::string> errors;
        LocalizationTable table = LocalizationTable::readFile(file, known_, errors);
        for (const auto& e : errors) Log::error(e);
        errors_.insert(errors_.end(), errors.begin(), errors.end());
        ok = ok && errors.empty();
        merge(table);
    }
    readSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::infof("Localization: {} keys in {} languages from {} table(s) in {:.2f} ms", entries_.size(),
               languages_.size(), files.size(), readSeconds_ * 1000.0);
    return ok;
}

bool LocalizationService::setLanguage(std::string_view name) {
    if (foldersRead_.empty()) readTables(kLocalizationFolder);
    const int index = languageIndex(name);
    if (index < 0) {
        Log::errorf("Localization: no table has the language \"{}\" (languages: {})", name,
                    languages_.empty() ? std::string("none read") : fmt::format("{}", fmt::join(languages_, ", ")));
        return false;
    }
    if (index == current_ && name == language_) return true;
    language_.assign(name);
    current_ = index;
    // Sent last, so a listener that calls text() already gets the new language.
    changed_.notify();
    return true;
}

// Remembers the key alone, not the reason: a key warned about in one language stays quiet after a
// switch to another.
void LocalizationService::warnOnce(std::string_view key, std::string_view why) {
    if (warned_.find(key) != warned_.end()) return;
    warned_.emplace(key);
    Log::infof("Localization: warning: {}", why);
}

std::string LocalizationService::text(std::string_view key, std::span<const std::string_view> args) {
    // Labels created before anything read the tables (the first scene's) still find them.
    if (foldersRead_.empty()) readTables(kLocalizationFolder);
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        warnOnce(key, fmt::format("no table has the key \"{}\"; the key is shown", key));
        return std::string(key);
    }
    const auto& texts = it->second.texts;
    // An empty text counts as missing. With English at 0, French at 1 and current_ 1, texts {"Hi",
    // ""} fall through to "Hi" and warn once.
    if (current_ >= 0 && !texts[static_cast<std::size_t>(current_)].empty())
        return Phrase::format(texts[static_cast<std::size_t>(current_)], args);
    if (fallback_ >= 0 && !texts[static_cast<std::size_t>(fallback_)].empty()) {
        // current_ is -1 until a language is set; the fallback is then the expected text and
        // brings no warning.
        if (current_ >= 0)
            warnOnce(key,
                     fmt::format("key \"{}\" has no {} text; the {} one is shown", key, language_, kFallbackLanguage));
        return Phrase::format(texts[static_cast<std::size_t>(fallback_)], args);
    }
    warnOnce(key, fmt::format("key \"{}\" has no {} text; the key is shown", key,
                              language_.empty() ? kFallbackLanguage : std::string_view(language_)));
    return std::string(key);
}

}  // namespace platform
