#pragma once
// A prepared SQLite statement that finalizes itself. Values always go in through bind*, never
// into the SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares `sql` on `db`; check ok(), and the connection's error for the reason.
    // Persistent statements are kept for the life of the connection.
    SqliteStatement(sqlite3* db, std::string_view sql, bool persistent = false);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // The result code of preparing, or of the last step.
    int code() const { return code_; }

    int step();
    // Ready to bind and step again; bindings are cleared too.
    void reset();
    // Steps to the end, for statements that return no rows we need. True when it finished.
    bool run();

    void bindText(int index, std::string_view text);
    void bindInt(int index, int64_t value);
    void bindDouble(int index, double value);

    int columnType(int column) const;
    int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

}  // namespace platform
