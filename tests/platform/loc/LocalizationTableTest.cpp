// Reading translators' tables: the CSV forms spreadsheets write, and each fault a
// table can carry reported with its file, line and column (or refused whole).
#include "platform/loc/CsvReader.hpp"
#include "platform/loc/LocalizationTable.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Checks table reading at two levels. CsvReader splits text into cells that know their line and
// column, and gives up with a single error and no rows at the first broken spot. LocalizationTable
// reads the header's languages and the keyed texts, collects faults as printable lines and still
// keeps the sound entries. Most table cases go through readTable, which accepts four languages,
// and look texts up with textOf; the shipped files are read with the seven languages listed here.
const std::vector<std::string> kSeven = {"English", "French", "German", "Italian", "Spanish", "PT_BR", "Russian"};

// Table and errors are kept side by side because a read with faults still yields entries worth
// checking.
struct Read {
    LocalizationTable table;
    std::vector<std::string> errors;
};
// The name t.csv prefixes the error lines, and the four languages appear in this order in the
// unknown-column message, so changing either breaks the expected texts below.
Read readTable(std::string_view text) {
    Read r;
    r.table = LocalizationTable::read(text, "t.csv", {"English", "French", "German", "Russian"}, r.errors);
    return r;
}
// The texts of an entry run parallel to the table's own languages, in column order, not to the
// accepted list. A missing key or language gives "<absent>", which stays distinct from the empty
// text of a rejected cell.
std::string textOf(const LocalizationTable& t, std::string_view key, std::string_view language) {
    for (const auto& e : t.entries())
        if (e.key == key)
            for (std::size_t l = 0; l < t.languages().size(); ++l)
                if (t.languages()[l] == language) return e.texts[l];
    return "<absent>";
}
}  // namespace

TEST(CsvReader, ReadsTheFormsSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> rows;
    };
    // Line breaks inside quotes come out as LF even from CRLF files, so a text does not depend on
    // how the spreadsheet saved it.
    const Case cases[] = {
        {"plain LF rows", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CRLF rows", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"no newline at the end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Key,English\nk,v\n",
         {{"Key", "English"}, {"k", "v"}}},
        {"comma inside quotes", "k,\"one, two\"\n", {{"k", "one, two"}}},
        {"doubled quotes inside quotes", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        {"LF inside quotes", "k,\"line 1\nline 2\"\nz,w\n", {{"k", "line 1\nline 2"}, {"z", "w"}}},
        {"CRLF inside quotes reads as LF", "k,\"line 1\r\nline 2\"\r\n", {{"k", "line 1\nline 2"}}},
        {"blank lines skipped", "a,b\n\n\r\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"empty cells kept", "a,,c\n", {{"a", "", "c"}}},
        {"UTF-8 text", "k,Уровень,Nível\n", {{"k", "Уровень", "Nível"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CsvError> error;
        const auto rows = CsvReader::read(c.text, error);
        ASSERT_FALSE(error) << error->message;
        // Row and cell counts are asserted before indexing, so a short result fails here and is
        // not read past its end.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].cells.size(), c.rows[r].size()) << "row " << r;
            for (std::size_t k = 0; k < rows[r].cells.size(); ++k) EXPECT_EQ(rows[r].cells[k].text, c.rows[r][k]);
        }
    }
}

TEST(CsvReader, CellsKnowTheirLineAndColumnPastQuotedLineBreaksAndMultibyteText) {
    std::optional<CsvError> error;
    const auto rows = CsvReader::read("\xEF\xBB\xBFKey,Ру\r\nk,\"a\r\nb\",Ж\r\nz,y\r\n", error);
    ASSERT_FALSE(error);
    ASSERT_EQ(rows.size(), 3u);
    auto at = [&](std::size_t r, std::size_t c) {
        return std::pair(rows[r].cells[c].place.line, rows[r].cells[c].place.column);
    };
    // The byte-order mark takes no column: K, e, y and the comma fill 1 to 4, so the next cell
    // starts at 5.
    EXPECT_EQ(at(0, 1), std::pair(1, 5));
    // A quoted cell's place is its opening quote, not its first letter.
    EXPECT_EQ(at(1, 1), std::pair(2, 3));
    EXPECT_EQ(at(1, 2), std::pair(3, 4));  // after the quoted line break, counted in characters
    EXPECT_EQ(at(2, 0), std::pair(4, 1));
}

TEST(CsvReader, RefusesBrokenQuotingNonUtf8AndWhatNoTableHoldsWithThePlace) {
    struct Case {
        const char* name;
        std::string text;
        int line, column;
        const char* fragment;
    };
    // An unclosed cell is reported at its opening quote, not where the text runs out. The NUL rows
    // pass a length because a bare literal would end at the first NUL. In the last row Key fills
    // columns 1 to 3 and commas follow from 4, so cell 500001, the first past the limit, starts at
    // column 500004.
    const Case cases[] = {
        {"quote inside an unquoted cell", "Key,English\nk,say \"hi\"\n", 2, 7, "quote"},
        {"quoted cell never closed", "Key,English\nk,\"open\nmore\n", 2, 3, "never closed"},
        {"text after the closing quote", "Key,English\nk,\"a\"b\n", 2, 6, "quote"},
        {"Latin-1 byte", "Key,French\nk,caf\xE9\n", 2, 6, "UTF-8"},
        {"overlong UTF-8", "Key\n\xC0\xAF\n", 2, 1, "UTF-8"},
        {"NUL byte in a cell", std::string("Key,English\nk,ab\0c\n", 20), 2, 5, "NUL byte"},
        {"NUL byte in a quoted cell", std::string("Key,English\nk,\"a\nb\0\"\n", 21), 3, 2, "NUL byte"},
        {"byte-order mark starting a row", "\xEF\xBB\xBFKey,English\n\xEF\xBB\xBFk,a\n", 2, 1, "byte-order mark"},
        {"byte-order mark inside a cell", "Key,English\nk,ab\xEF\xBB\xBF\n", 2, 5, "byte-order mark"},
        {"more cells than a table may hold", "Key" + std::string(kMaxCsvCells + 1, ','), 1, 500004,
         "more than 500000 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CsvError> error;
        const auto rows = CsvReader::read(c.text, error);
        ASSERT_TRUE(error);
        // Even rows read before the fault, such as a good header, are withheld.
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(error->place.line, c.line);
        EXPECT_EQ(error->place.column, c.column);
        EXPECT_NE(error->message.find(c.fragment), std::string::npos) << error->message;
    }
}

TEST(LocalizationTable, ReadsLanguageColumnsInAnyOrderAndTrickyCells) {
    const Read r = readTable(
        "\xEF\xBB\xBFRussian,Key,English\r\n"
        "\"Привет, мир\",hello,\"Hello, world\"\r\n"
        "\"Две\r\nстроки\",two,\"Two\r\nlines\"\r\n"
        "\"{{0}} {0}\",brace,\"{{literal}} {0}\"\r\n");
    EXPECT_TRUE(r.errors.empty()) << testing::PrintToString(r.errors);
    // Languages keep the order of their columns, with Key left out wherever it stands. German and
    // French are absent without an error: a table need not cover every accepted language.
    EXPECT_EQ(r.table.languages(), (std::vector<std::string>{"Russian", "English"}));
    EXPECT_EQ(textOf(r.table, "hello", "English"), "Hello, world");
    EXPECT_EQ(textOf(r.table, "hello", "Russian"), "Привет, мир");
    EXPECT_EQ(textOf(r.table, "two", "English"), "Two\nlines");
    // Doubled braces pass the placeholder check but are stored as written, not collapsed to single
    // ones.
    EXPECT_EQ(textOf(r.table, "brace", "English"), "{{literal}} {0}");
}

TEST(LocalizationTable, EachFaultIsReportedWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // the whole first line
    };
    // Brace faults point into the source text: in k,"a, b}" the opening quote is column 3, so the
    // brace is at 8. A cell missing at the row's end is placed at the last cell present, and
    // placeholders that differ between languages at the key, since no single cell is to blame.
    const Case cases[] = {
        {"no Key column", "Name,English\nk,v\n",
         "t.csv:1:1: the header has no \"Key\" column (expected \"Key,LANGUAGE,...\")"},
        {"unknown language column", "Key,English,Klingon\nk,v,w\n",
         "t.csv:1:13: unknown language column \"Klingon\" (languages: English, French, German, Russian)"},
        {"language column twice", "Key,English,English\nk,v,w\n",
         "t.csv:1:13: the language column \"English\" appears twice"},
        {"duplicate key", "Key,English\nk,v\nk,w\n", "t.csv:3:1: duplicate key \"k\" (first at line 2)"},
        {"empty cell", "Key,English,French\nk,,v\n", "t.csv:2:3: key \"k\" has an empty English cell"},
        {"missing cell at the end of a row", "Key,English,French\nk,v\n",
         "t.csv:2:3: key \"k\" has an empty French cell"},
        {"row without a key", "Key,English\n,v\n", "t.csv:2:1: a row without a key"},
        {"too many cells", "Key,English\nk,v,w\n", "t.csv:2:5: the row has 3 cells, the header 2 (an unquoted comma?)"},
        {"stray opening brace", "Key,English\nk,Level {0\n",
         "t.csv:2:9: key \"k\", English: a '{' that does not open a placeholder {0} to {3} (write \"{{\" to show one "
         "brace)"},
        {"stray closing brace in a quoted cell", "Key,English\nk,\"a, b}\"\n",
         "t.csv:2:8: key \"k\", English: a '}' without its '{' (write \"}}\" to show one brace)"},
        {"automatic placeholder", "Key,English\nk,Level {}\n",
         "t.csv:2:9: key \"k\", English: a '{' that does not open a placeholder {0} to {3} (write \"{{\" to show one "
         "brace)"},
        {"format spec", "Key,English\nk,{0:>5}\n",
         "t.csv:2:3: key \"k\", English: a '{' that does not open a placeholder {0} to {3} (write \"{{\" to show one "
         "brace)"},
        {"placeholder past the last", "Key,English\nk,{7}\n",
         "t.csv:2:3: key \"k\", English: placeholder {7} is past {3}, the last one"},
        {"placeholders differ", "Key,English,German\nk,Level {0},Level\n",
         "t.csv:2:1: key \"k\": English has placeholders {0}, German has none"},
        {"empty file", "", "t.csv: the table is empty (expected a header row \"Key,LANGUAGE,...\")"},
        {"broken quoting", "Key,English\nk,\"open\n", "t.csv:2:3: a quoted cell is never closed (a quote is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = readTable(c.text);
        ASSERT_FALSE(r.errors.empty());
        // Only the first line is compared, so further lines caused by the same fault do not matter
        // here.
        EXPECT_EQ(r.errors.front(), c.error);
    }
}

TEST(LocalizationTable, SoundRowsOfATableWithFaultsAreKeptAndBadCellsAreNot) {
    const Read r = readTable("Key,English,French\ngood,Yes,Oui\nbad,Level {0,Niveau {0}\ngood,Again,Encore\n");
    // One error is the unclosed brace, the other the repeated key. The broken English cell is not
    // also compared with the French placeholders, which would make a third.
    EXPECT_EQ(r.errors.size(), 2u) << testing::PrintToString(r.errors);
    // The first row of a repeated key stands.
    EXPECT_EQ(textOf(r.table, "good", "French"), "Oui");
    EXPECT_EQ(textOf(r.table, "bad", "English"), "");  // never handed to fmt
    EXPECT_EQ(textOf(r.table, "bad", "French"), "Niveau {0}");
}

// Thousands of faults give the first few lines and a count of the rest; a huge key is quoted by
// its start and its length.
TEST(LocalizationTable, ErrorLinesStayFewAndShort) {
    std::string many = "Key,English\n";
    for (int i = 0; i < 5000; ++i) many += "k" + std::to_string(i) + ",Level {0\n";
    const Read r = readTable(many);
    // Twenty faults are spelled out and one line counts the rest: 5000 - 20 = 4980.
    ASSERT_EQ(r.errors.size(), 21u);
    EXPECT_EQ(r.errors.back(), "t.csv: ... and 4980 more errors");

    const std::string hugeKey(1024 * 1024, 'k');
    // The first row has an empty cell and the second repeats its key, so two different messages
    // must both shorten the key.
    const Read huge = readTable("Key,English\n" + hugeKey + ",\n" + hugeKey + ",a\n");
    ASSERT_EQ(huge.errors.size(), 2u) << huge.errors.at(0).substr(0, 300);
    for (const std::string& e : huge.errors) {
        EXPECT_LT(e.size(), 300u) << e.substr(0, 300);
        EXPECT_NE(e.find("(1048576 bytes)"), std::string::npos) << e.substr(0, 300);
    }
}

TEST(LocalizationTable, TheShippedTablesAreClean) {
    // The paths are relative, so the test has to run from the folder that holds assets.
    for (const char* file : {"assets/Localization/Levels.csv", "assets/Localization/Menu.csv", "assets/Localization/Settings.csv"}) {
        SCOPED_TRACE(file);
        std::vector<std::string> errors;
        const LocalizationTable t = LocalizationTable::readFile(file, kSeven, errors);
        EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
        // A missing language column is no error by itself, so the count is what proves that all
        // seven are there.
        EXPECT_EQ(t.languages().size(), 7u);
        EXPECT_GT(t.entries().size(), 10u);
    }
}
