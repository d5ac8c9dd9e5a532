#pragma once
// The localization table service: reads every table of a folder of the game's
// data ("Localization"), holds the current language by name, and looks keys up
// with format arguments. It lives as long as the runtime, so the language stays
// across scene changes. It knows no game: languages are whatever the tables'
// columns name, checked against the list the game gives (setKnownLanguages).
//
// A key missing at run time shows the fallback language's text, else the key
// itself, with one warning line per key and run.
#include "platform/hook/Notifier.hpp"
#include "platform/loc/LocalizationTable.hpp"
#include "platform/runtime/RuntimeService.hpp"

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class LocalizationService : public RuntimeService {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    explicit LocalizationService(Runtime& runtime);
    // Tables under `assetsRoot` (benchmarks and tools without a runtime).
    explicit LocalizationService(std::string assetsRoot);

    // Language columns a table may carry; empty (the default) accepts any.
    void setKnownLanguages(std::vector<std::string> names) { known_ = std::move(names); }
    const std::vector<std::string>& knownLanguages() const { return known_; }

    // Reads every .csv file of the folder under the assets root, in name order, once:
    // (a look-up or setLanguage before any read reads "Localization" first);
    // asking again for the same folder reads nothing. Errors are logged, one line
    // each, and kept; sound rows of a table with errors are used all the same.
    // False when the folder has no table or a table had errors.
    bool readTables(std::string_view folder);
    // One table from text (tests, tools); errors as for readTables.
    bool addTable(std::string_view text, const std::string& label);
    const std::vector<std::string>& errors() const { return errors_; }
    // Seconds the last readTables took.
    double readSeconds() const { return readSeconds_; }

    // Languages some table has a column for, in the order first seen.
    const std::vector<std::string>& languages() const { return languages_; }
    // False (logged, nothing changes) for a language no table has.
    bool setLanguage(std::string_view name);
    const std::string& language() const { return language_; }
    // Called after the language changed, for labels that follow it.
    Notifier<>& languageChanged() { return changed_; }

    bool hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    // The key's text in the current language with {N} replaced by args[N].
    std::string text(std::string_view key, std::span<const std::string_view> args = {});
    std::string text(std::string_view key, std::string_view arg0) { return text(key, std::span(&arg0, 1)); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        std::vector<std::string> texts;  // by index of languages_; "" where the table has none
    };
    void merge(const LocalizationTable& table);
    int languageIndex(std::string_view name) const;
    void warnOnce(std::string_view key, std::string_view why);

    std::string root_;
    std::vector<std::string> known_;
    std::vector<std::string> languages_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    std::set<std::string, std::less<>> foldersRead_;
    std::set<std::string, std::less<>> warned_;
    std::vector<std::string> errors_;
    std::string language_;
    int current_ = -1;
    int fallback_ = -1;
    double readSeconds_ = 0;
    Notifier<> changed_;
};

}  // namespace platform
