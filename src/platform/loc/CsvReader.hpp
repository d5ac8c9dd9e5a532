#pragma once
// Reads comma-separated tables as spreadsheets export them (through libcsv):
// quoted fields with commas, doubled quotes and line breaks inside, CRLF or LF
// rows, an optional UTF-8 byte-order mark. Every cell keeps the line and column
// where it starts, so a data error can name its place.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CsvPlace {
    int line = 1;    // 1-based
    int column = 1;  // 1-based, in characters (UTF-8 code points)
};

struct CsvCell {
    std::string text;     // line breaks inside a quoted cell read as "\n"
    CsvPlace place;       // of the cell's first character (its opening quote when quoted)
    bool quoted = false;  // written between quotes
};

struct CsvRow {
    std::vector<CsvCell> cells;
    CsvPlace place;  // where the row starts
};

struct CsvError {
    CsvPlace place;
    std::string message;
};

// More cells than this in one table are refused: every cell costs memory well past its bytes,
// and the game's tables hold a few thousand.
inline constexpr std::size_t kMaxCsvCells = 500000;

class CsvReader {
public:
    // The rows of `text` (blank lines skipped), or the first error with its place:
    // a quote inside an unquoted cell, a quoted cell not closed, bytes that are not UTF-8, a NUL
    // byte, a byte-order mark after the start, more than kMaxCsvCells cells.
    static std::vector<CsvRow> read(std::string_view text, std::optional<CsvError>& error);

    // Line and column of a byte offset in `text` (without its byte-order mark).
    static CsvPlace placeOf(std::string_view text, std::size_t offset);
};

}  // namespace platform
