/*
 * Turns CSV text into entries of one key with a text per language, checking everything a
 * translator can get wrong on the way. Reading a file leads to reading its text and then its rows,
 * where the header decides what each column means before any row is looked at. Problems are
 * appended to the caller's error list and reading goes on with whatever is still usable; only an
 * unreadable file, broken CSV, an empty table or a header without the key column ends it early.
 * The folder check at the end runs the same reader over every table and adds the one test a single
 * table cannot make, keys shared between tables.
 */
#include "platform/loc/LocalizationTable.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/loc/Phrase.hpp"
#include "platform/log/ErrorLines.hpp"
#include "platform/log/Quote.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {

// Gives "label:line:column", for example "ui.csv:3:7" for the third line, seventh character.
std::string LocalizationTable::where(CsvPlace place) const {
    return fmt::format("{}:{}:{}", label_, place.line, place.column);
}

LocalizationTable LocalizationTable::readFile(const std::string& path, const std::vector<std::string>& known,
                                              std::vector<std::string>& errors) {
    // The door of every data file: a regular file, bounded, never a FIFO left waiting.
    std::string text, why;
    // A failed read still returns a table, labelled but without languages or entries, so callers
    // can merge or walk it without a special case.
    if (!readTextFile(path, text, &why)) {
        errors.push_back(fmt::format("{}: cannot read the file: {}", path, why));
        LocalizationTable t;
        t.label_ = path;
        return t;
    }
    return read(text, path, known, errors);
}

LocalizationTable LocalizationTable::read(std::string_view text, std::string label,
                                          const std::vector<std::string>& known, std::vector<std::string>& errors) {
    // Callers pass one list through several files, so the count of lines already there marks where
    // this table's own begin.
    const std::size_t before = errors.size();
    LocalizationTable t = readRows(text, std::move(label), known, errors);
    boundErrorLines(errors, t.label_, before);
    return t;
}

LocalizationTable LocalizationTable::readRows(std::string_view text, std::string label,
                                              const std::vector<std::string>& known,
                                              std::vector<std::string>& errors) {
    LocalizationTable t;
    t.label_ = std::move(label);
    std::optional<CsvError> csvError;
    std::vector<CsvRow> rows = CsvReader::read(text, csvError);
    // Broken CSV gives up the whole table, since the reader returns no rows along with an error.
    if (csvError) {
        errors.push_back(fmt::format("{}: {}", t.where(csvError->place), csvError->message));
        return t;
    }
    if (rows.empty()) {
        errors.push_back(
            fmt::format("{}: the table is empty (expected a header row \"{},LANGUAGE,...\")", t.label_, kKeyColumn));
        return t;
    }

    // Header: which column is the key, which are languages.
    const CsvRow& header = rows.front();
    // Without its key column the header is not a table's at all: say only that.
    if (std::none_of(header.cells.begin(), header.cells.end(), [](const CsvCell& c) { return c.text == kKeyColumn; })) {
        errors.push_back(fmt::format("{}: the header has no \"{}\" column (expected \"{},LANGUAGE,...\")",
                                     t.where(header.place), kKeyColumn, kKeyColumn));
        return t;
    }
    int keyColumn = -1;
    // Columns that stay -1 are skipped in every row. A header of English, the key column, an
    // unnamed column and French gives {0, -1, -1, 1}.
    std::vector<int> languageOf(header.cells.size(), -1);  // cell index -> languages_ index
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
        const CsvCell& cell = header.cells[c];
        if (cell.text == kKeyColumn) {
            if (keyColumn >= 0)
                errors.push_back(fmt::format("{}: a second \"{}\" column", t.where(cell.place), kKeyColumn));
            else
                keyColumn = static_cast<int>(c);
            continue;
        }
        if (cell.text.empty()) {
            errors.push_back(fmt::format("{}: a column without a name in the header", t.where(cell.place)));
            continue;
        }
        // A refused column is reported once here and keeps its -1, so its cells cause no further
        // errors row by row.
        if (!known.empty() && std::find(known.begin(), known.end(), cell.text) == known.end()) {
            errors.push_back(fmt::format("{}: unknown language column {} (languages: {})", t.where(cell.place),
                                         quotedPrefix(cell.text), fmt::join(known, ", ")));
            continue;
        }
        if (std::find(t.languages_.begin(), t.languages_.end(), cell.text) != t.languages_.end()) {
            errors.push_back(
                fmt::format("{}: the language column {} appears twice", t.where(cell.place), quotedPrefix(cell.text)));
            continue;
        }
        languageOf[c] = static_cast<int>(t.languages_.size());
        t.languages_.push_back(cell.text);
    }
    std::map<std::string, CsvPlace, std::less<>> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // Points at the first surplus cell: with 3 header cells and 4 in the row, that is
        // cells[3]. The row is still used, as the loop below stops at the header's width.
        if (row.cells.size() > header.cells.size()) {
            errors.push_back(fmt::format("{}: the row has {} cells, the header {} (an unquoted comma?)",
                                         t.where(row.cells[header.cells.size()].place), row.cells.size(),
                                         header.cells.size()));
        }
        // The header check above has made sure that a key column exists, so this never casts -1.
        const auto k = static_cast<std::size_t>(keyColumn);
        if (k >= row.cells.size() || row.cells[k].text.empty()) {
            errors.push_back(fmt::format("{}: a row without a key", t.where(row.place)));
            continue;
        }
        LocalizedEntry e;
        e.key = row.cells[k].text;
        e.place = row.cells[k].place;
        // The first row with a key is kept and later ones are dropped, even if some of the first
        // row's texts turn out faulty.
        if (auto it = seen.find(e.key); it != seen.end()) {
            errors.push_back(
                fmt::format("{}: duplicate key {} (first at line {})", t.where(e.place), quotedPrefix(e.key), it->second.line));
            continue;
        }
        seen.emplace(e.key, e.place);
        e.texts.assign(t.languages_.size(), std::string());
        e.placeholders.assign(t.languages_.size(), 0);
        // Tells a text that passed its check from a missing one; a zero in placeholders cannot, as
        // a text without arguments may have it too.
        std::vector<bool> present(t.languages_.size(), false);
        for (std::size_t c = 0; c < header.cells.size(); ++c) {
            const int lang = languageOf[c];
            if (lang < 0) continue;
            const auto l = static_cast<std::size_t>(lang);
            if (c >= row.cells.size() || row.cells[c].text.empty()) {
                // A short row has no cell to point at, so its last one stands in. It exists,
                // because the key was found in this row.
                const CsvPlace at = c < row.cells.size() ? row.cells[c].place : row.cells.back().place;
                errors.push_back(
                    fmt::format("{}: key {} has an empty {} cell", t.where(at), quotedPrefix(e.key), t.languages_[l]));
                continue;
            }
            const CsvCell& cell = row.cells[c];
            uint32_t used = 0;
            if (auto problem = Phrase::check(cell.text, used)) {
                // The problem's place inside the cell, for a cell on one line; the cell's own place otherwise.
                CsvPlace at = cell.place;
                // placeOf is 1-based, hence the -1, and an opening quote shifts the text by one.
                // For a quoted cell at column 10 and a problem at offset 4 in plain ASCII, 10 + 5
                // - 1 + 1 gives column 15.
                if (cell.text.find('\n') == std::string::npos)
                    at.column += CsvReader::placeOf(cell.text, problem->offset).column - 1 + (cell.quoted ? 1 : 0);
                errors.push_back(
                    fmt::format("{}: key {}, {}: {}", t.where(at), quotedPrefix(e.key), t.languages_[l], problem->message));
                // The refused text stays empty and not present, which also keeps it out of the
                // placeholder comparison.
                continue;
            }
            e.texts[l] = cell.text;
            e.placeholders[l] = used;
            present[l] = true;
        }
        // Every language must take the same arguments, or one of them drops or invents a value.
        int first = -1;
        for (std::size_t l = 0; l < t.languages_.size(); ++l) {
            if (!present[l]) continue;
            // The first language with a usable text is the measure for the others, so if it is the
            // odd one of three, two errors come out.
            if (first < 0) {
                first = static_cast<int>(l);
                continue;
            }
            const auto f = static_cast<std::size_t>(first);
            if (e.placeholders[l] != e.placeholders[f])
                errors.push_back(fmt::format("{}: key {}: {} has placeholders {}, {} has {}", t.where(e.place),
                                             quotedPrefix(e.key), t.languages_[f], Phrase::describe(e.placeholders[f]),
                                             t.languages_[l], Phrase::describe(e.placeholders[l])));
        }
        // The entry is kept even when all its texts were refused, so the key itself still counts
        // as existing.
        t.entries_.push_back(std::move(e));
    }
    return t;
}

// Checks a folder without building a service. A missing folder is no error, but one that exists
// without any .csv file is.
std::vector<std::string> checkLocalizationTables(const std::string& folder, const std::vector<std::string>& known) {
    namespace fs = std::filesystem;
    std::vector<std::string> files, errors;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return errors;  // data without texts to translate
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".csv") files.push_back(it->path().string());
    // Name order makes the reports repeatable and decides which table counts as the first to hold
    // a key.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        errors.push_back(fmt::format("{}: no localization tables (.csv files)", folder));
        return errors;
    }
    std::map<std::string, std::string, std::less<>> firstPlace;  // key -> where it first appears
    for (const auto& file : files) {
        const LocalizationTable t = LocalizationTable::readFile(file, known, errors);
        for (const auto& e : t.entries()) {
            // emplace leaves an existing place alone, so a key found in three tables gives two
            // errors, both naming the first table.
            const auto [it, added] = firstPlace.emplace(e.key, t.where(e.place));
            if (!added)
                errors.push_back(fmt::format("{}: key {} is already in another table ({})", t.where(e.place), quotedPrefix(e.key),
                                             it->second));
        }
    }
    return errors;
}

}  // namespace platform
