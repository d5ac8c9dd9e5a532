#include "platform/loc/CsvReader.hpp"

#include <csv.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    uint32_t cp = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0)
        n = 2, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
        n = 3, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
        n = 4, cp = b & 0x07;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Moves `p` at byte `from` forward to byte `to`.
CsvPlace advance(std::string_view text, CsvPlace p, std::size_t from, std::size_t to) {
    to = std::min(to, text.size());
    for (std::size_t i = from; i < to;) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++p.line;
            p.column = 1;
            ++i;
            continue;
        }
        if (c == '\r') {  // the CR of a CRLF: the LF ends the line
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(text, i);
        i += n == 0 ? 1 : n;
        ++p.column;
    }
    return p;
}

struct Collector {
    std::string_view text;
    std::vector<CsvRow> rows;
    CsvRow row;
    std::size_t offset = 0;      // byte being fed
    std::size_t fieldStart = 0;  // where the cell now being read began
    bool atRowStart = true;
    std::size_t cells = 0;
    CsvPlace firstCellTooMany;
    std::size_t placedAt = 0;  // cells start at rising offsets: places are found walking forward
    CsvPlace placed;

    CsvPlace placeAt(std::size_t at) {
        placed = advance(text, placed, placedAt, at);
        placedAt = std::max(placedAt, at);
        return placed;
    }

    void field(const char* s, std::size_t len) {
        CsvCell cell;
        cell.text.reserve(len);
        for (std::size_t i = 0; i < len; ++i) {
            // A quoted line break from a spreadsheet is CRLF; texts use "\n".
            if (s[i] == '\r' && i + 1 < len && s[i + 1] == '\n') continue;
            cell.text.push_back(s[i] == '\r' ? '\n' : s[i]);
        }
        cell.place = placeAt(fieldStart);
        cell.quoted = fieldStart < text.size() && text[fieldStart] == '"';
        if (row.cells.empty()) row.place = cell.place;
        if (++cells == kMaxCsvCells + 1) firstCellTooMany = cell.place;
        row.cells.push_back(std::move(cell));
        fieldStart = offset + 1;
    }
    void endRow() {
        if (!row.cells.empty()) rows.push_back(std::move(row));
        row = CsvRow{};
        atRowStart = true;
    }
};

void onField(void* s, std::size_t len, void* data) {
    static_cast<Collector*>(data)->field(static_cast<const char*>(s), s ? len : 0);
}
void onRow(int, void* data) { static_cast<Collector*>(data)->endRow(); }

}  // namespace

CsvPlace CsvReader::placeOf(std::string_view text, std::size_t offset) { return advance(text, {}, 0, offset); }

std::vector<CsvRow> CsvReader::read(std::string_view text, std::optional<CsvError>& error) {
    error.reset();
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        if (n == 0) {
            error = CsvError{placeOf(text, i), "the file is not UTF-8 text (save the table as UTF-8 CSV)"};
            return {};
        }
        // Valid UTF-8, yet no table holds them: a NUL ends the text for whoever reads it as C,
        // and a byte-order mark past the start is usually two files joined.
        if (text[i] == '\0') {
            error = CsvError{placeOf(text, i), "a NUL byte (a table is text)"};
            return {};
        }
        if (text.substr(i, kByteOrderMark.size()) == kByteOrderMark) {
            error = CsvError{placeOf(text, i), "a byte-order mark inside the file (only its very start may hold one)"};
            return {};
        }
        i += n;
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0) {
        error = CsvError{{}, "the CSV reader could not start"};
        return {};
    }
    Collector c;
    c.text = text;
    // Byte by byte, so that every cell knows the offset it ends at.
    for (; c.offset < text.size(); ++c.offset) {
        const char b = text[c.offset];
        if (c.atRowStart && b != '\r' && b != '\n') {
            c.atRowStart = false;
            c.fieldStart = c.offset;
        }
        // The reader grows a cell's buffer by a fixed step; growing the step with the cell keeps a
        // long cell linear instead of copying it over and over.
        if (parser.entry_size > parser.blk_size) csv_set_blk_size(&parser, parser.entry_size);
        if (c.cells > kMaxCsvCells) {
            error = CsvError{c.firstCellTooMany, fmt::format("more than {} cells in one table", kMaxCsvCells)};
            csv_free(&parser);
            return {};
        }
        if (csv_parse(&parser, text.data() + c.offset, 1, onField, onRow, &c) != 1) {
            error =
                CsvError{placeOf(text, c.offset),
                         csv_error(&parser) == CSV_EPARSE
                             ? "a quote inside a cell that does not start with one (quote the whole cell and double "
                               "the quotes inside it)"
                             : csv_strerror(csv_error(&parser))};
            csv_free(&parser);
            return {};
        }
    }
    if (csv_fini(&parser, onField, onRow, &c) != 0) {
        // The only way to end badly: a quoted cell still open at the end of the text.
        error = CsvError{placeOf(text, c.fieldStart), "a quoted cell is never closed (a quote is missing)"};
        csv_free(&parser);
        return {};
    }
    csv_free(&parser);
    if (c.cells > kMaxCsvCells) {
        error = CsvError{c.firstCellTooMany, fmt::format("more than {} cells in one table", kMaxCsvCells)};
        return {};
    }
    return std::move(c.rows);
}

}  // namespace platform
