/*
 * Owns one prepared SQLite statement and remembers the result code of its latest prepare or step.
 * Callers bind values, then either call step and read columns row by row, or call run, which
 * finishes the statement and readies it for new bindings. Ownership moves between objects and is
 * never shared.
 */
#include "platform/desktop/SqliteStatement.hpp"

#include <utility>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, bool persistent) {
    const unsigned flags = persistent ? SQLITE_PREPARE_PERSISTENT : 0;
    code_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &stmt_, nullptr);
    if (code_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), code_(other.code_) {}

// Finalizes the statement held so far, so assigning an empty object releases it at once; the
// backend does this before closing its connection.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        code_ = other.code_;
    }
    return *this;
}

int SqliteStatement::step() {
    // Without a statement this yields SQLITE_MISUSE, which replaces the code left by a failed
    // prepare.
    code_ = stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
    return code_;
}

void SqliteStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps bound values, so they are cleared separately lest one use leak into the
    // next.
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::run() {
    while (step() == SQLITE_ROW) {
    }
    const bool done = code_ == SQLITE_DONE;
    // Resetting leaves code_ alone, so a caller can still read why the run failed. It also happens
    // after a failure, as SQLite refuses new bindings on a statement that is still mid-run.
    reset();
    return done;
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: sqlite copies, so the caller's buffer may go away before the step.
    // A null pointer would bind SQL NULL, not an empty string.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::bindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);  // after the text call, as sqlite asks
    // The explicit size keeps text with embedded zero bytes whole; SQL NULL becomes an empty
    // string.
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace platform
