#pragma once
// One localization table: a CSV file with a header row naming a "Key" column and
// one column per language ("Key,English,French,..." in any order), then one row
// per key. Reading checks everything a translator can get wrong and reports it
// as "FILE:LINE:COLUMN: what"; the rows that are sound are kept all the same.
#include "platform/loc/CsvReader.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LocalizedEntry {
    std::string key;
    CsvPlace place;                      // the key's cell
    std::vector<std::string> texts;      // by column of `languages`; "" where the cell is empty or bad
    std::vector<uint32_t> placeholders;  // by column: bit N for each {N}
};

class LocalizationTable {
public:
    static constexpr std::string_view kKeyColumn = "Key";

    // `known` lists the language names a column may carry; empty accepts any name.
    static LocalizationTable read(std::string_view text, std::string label, const std::vector<std::string>& known,
                                  std::vector<std::string>& errors);
    static LocalizationTable readFile(const std::string& path, const std::vector<std::string>& known,
                                      std::vector<std::string>& errors);

    const std::string& label() const { return label_; }
    // The language columns, in the order of the header.
    const std::vector<std::string>& languages() const { return languages_; }
    const std::vector<LocalizedEntry>& entries() const { return entries_; }

    // "label:line:column: message".
    std::string where(CsvPlace place) const;

private:
    // read() without bounding the number of error lines.
    static LocalizationTable readRows(std::string_view text, std::string label, const std::vector<std::string>& known,
                                      std::vector<std::string>& errors);
    std::string label_;
    std::vector<std::string> languages_;
    std::vector<LocalizedEntry> entries_;
};

// Every table of a folder checked as the game reads them, keys repeated across
// tables included: the lines `platformer validate` prints. A folder without
// tables is one error; no folder at all is none (data with nothing to translate).
std::vector<std::string> checkLocalizationTables(const std::string& folder, const std::vector<std::string>& known);

}  // namespace platform
