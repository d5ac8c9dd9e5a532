#include "platform/desktop/SqlitePrefsBackend.hpp"

#include "platform/device/DeviceId.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace platform {
namespace {

using Opened = SqlitePrefsBackend::Opened;

// Marks the file as ours ("Pref"); a database made by anything else is not read as preferences.
constexpr int64_t kApplicationId = 0x50726566;
// A `platformer prefs set` in another process may hold the lock for a moment; do not stall a
// frame for longer than this, the next flush retries anyway.
constexpr int kBusyTimeoutMs = 50;

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Damage whenever it shows, at open or at write. An unsupported schema format comes as a plain
// SQLITE_ERROR, told apart only by its message.
bool isDamage(sqlite3* db, int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return true;
    return primary == SQLITE_ERROR && db && std::strstr(sqlite3_errmsg(db), "unsupported file format") != nullptr;
}

Opened failure(sqlite3* db, int code) { return isDamage(db, code) ? Opened::Damaged : Opened::Unavailable; }

// The reason for the last failure on `db`, or for `code` when there is no connection.
std::string reason(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

// Reads only, so that a file that is not ours is left exactly as it was found.
// `empty`: a new database without any table yet.
Opened checkContents(sqlite3* db, bool& empty, std::string& why) {
    // The full check: the quick one misses rows that no longer match their key's index, and a
    // write through such an index lands in the wrong row. The store is tiny, so it costs nothing.
    SqliteStatement check(db, "PRAGMA integrity_check(1)");
    if (!check.ok() || check.step() != SQLITE_ROW) {
        why = reason(db, check.code());
        return failure(db, check.code());
    }
    if (const std::string verdict = check.columnText(0); verdict != "ok") {
        why = "failed its check: " + verdict;
        return Opened::Damaged;
    }

    SqliteStatement appId(db, "PRAGMA application_id");
    if (!appId.ok() || appId.step() != SQLITE_ROW) {
        why = reason(db, appId.code());
        return failure(db, appId.code());
    }
    const int64_t id = appId.columnInt(0);

    SqliteStatement objects(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite%'");
    std::vector<std::string> found;
    while (objects.ok() && objects.step() == SQLITE_ROW)
        found.push_back(objects.columnText(0) + " " + objects.columnText(1));
    if (objects.code() != SQLITE_DONE) {
        why = reason(db, objects.code());
        return failure(db, objects.code());
    }

    const bool ownId = id == 0 || id == kApplicationId;
    empty = found.empty();
    if (ownId && empty) return Opened::Ready;
    bool ours = ownId && found.size() == 1 && found[0] == "table prefs";
    if (ours) {
        SqliteStatement columns(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
        std::string layout;
        while (columns.ok() && columns.step() == SQLITE_ROW) {
            layout += columns.columnText(0) + ":" + columns.columnText(1) + ":" + columns.columnText(2) + ";";
        }
        ours = layout == "key:TEXT:1;type:INTEGER:0;value::0;";
    }
    if (!ours) {
        why = "it is an SQLite database, but not one of preferences";
        return Opened::Damaged;
    }
    return Opened::Ready;
}

std::optional<PrefValue> decodeRow(const SqliteStatement& row) {
    switch (row.columnInt(1)) {
        case kTypeInt: {
            const int64_t v = row.columnInt(2);
            if (row.columnType(2) != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return PrefValue::ofInt(static_cast<int32_t>(v));
        }
        case kTypeFloat:
            // sqlite keeps NaN as NULL.
            if (row.columnType(2) == SQLITE_NULL) return PrefValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
            if (row.columnType(2) != SQLITE_FLOAT && row.columnType(2) != SQLITE_INTEGER) return std::nullopt;
            return PrefValue::ofFloat(static_cast<float>(row.columnDouble(2)));
        case kTypeString:
            if (row.columnType(2) != SQLITE_TEXT) return std::nullopt;
            return PrefValue::ofString(row.columnText(2));
        default:
            return std::nullopt;
    }
}

std::map<std::string, PrefValue> readRows(sqlite3* db, const std::string& path) {
    std::map<std::string, PrefValue> values;
    SqliteStatement select(db, "SELECT key, type, value FROM prefs");
    int skipped = 0;
    while (select.ok() && select.step() == SQLITE_ROW) {
        if (auto value = decodeRow(select)) {
            values.insert_or_assign(select.columnText(0), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (select.code() != SQLITE_DONE) {
        Log::errorf("prefs: cannot read {} ({}); starting from what was read", path, reason(db, select.code()));
    }
    if (skipped > 0) Log::infof("prefs: {}: skipped {} entries that are not int, float or string", path, skipped);
    return values;
}

// A file: URI for `path`, with the characters that mean something in a URI escaped.
std::string fileUri(const std::string& path, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += fmt::format("%{:02X}", c);
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path, Access access) : path_(std::move(path)), access_(access) {
    open();
}

SqlitePrefsBackend::~SqlitePrefsBackend() { close(); }

void SqlitePrefsBackend::close() {
    // Statements first: a connection with live statements does not really close.
    upsert_ = {};
    erase_ = {};
    begin_ = {};
    commit_ = {};
    rollback_ = {};
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefsBackend::reportTrouble(const std::string& line) {
    if (troubleReported_) return;
    Log::error(line);
    troubleReported_ = true;
}

bool SqlitePrefsBackend::open() {
    std::string why;
    const Opened first = tryOpen(why);
    switch (first) {
        case Opened::Ready: return true;
        case Opened::Unavailable:
            if (access_ == Access::ReadOnly) return openForReadingOnly(why);
            reportTrouble(
                fmt::format("prefs: cannot open {} ({}); keeping preferences in memory and retrying", path_, why));
            return false;
        case Opened::Refused:
            // Not ours to rename or replace: whatever it is, someone put it there.
            refused_ = true;
            problem_ = fmt::format("prefs: {} is not a regular file ({}); left as it is", path_, why);
            reportTrouble(problem_ + ", keeping preferences in memory");
            return false;
        case Opened::Damaged:
            if (access_ == Access::ReadOnly) {
                problem_ = fmt::format("prefs: {} is damaged ({}); left as it is", path_, why);
                reportTrouble(problem_);
                return false;
            }
            return replaceDamaged(why);
    }
    return false;
}

bool SqlitePrefsBackend::openForReadingOnly(const std::string& firstWhy) {
    std::string why = firstWhy;
    if (pathState(path_, why) == PathState::Missing) return false;  // nothing there to read: an empty store
    Opened outcome = Opened::Unavailable;
    if (auto values = readWithoutWriting(outcome, why)) {
        readOnlyValues_ = std::move(*values);
        return false;
    }
    if (outcome == Opened::Damaged) {
        problem_ = fmt::format("prefs: {} is damaged ({}); left as it is", path_, why);
    } else {
        unreadable_ = true;
        problem_ = fmt::format("prefs: cannot open {} ({})", path_, why);
    }
    reportTrouble(problem_);
    return false;
}

bool SqlitePrefsBackend::replaceDamaged(const std::string& why) {
    close();
    std::string moveWhy;
    const auto aside = moveAside(path_, moveWhy);
    if (!aside) {
        reportTrouble(
            fmt::format("prefs: {} is damaged ({}) and cannot be moved aside ({}); keeping preferences in memory",
                        path_, why, moveWhy));
        return false;
    }
    std::string freshWhy;
    if (tryOpen(freshWhy) == Opened::Ready) {
        Log::errorf("prefs: {} was damaged ({}); kept it as {} and started a fresh one", path_, why, *aside);
        return true;
    }
    reportTrouble(
        fmt::format("prefs: {} was damaged ({}); kept it as {}, but cannot start a fresh one ({}); "
                    "keeping preferences in memory and retrying",
                    path_, why, *aside, freshWhy));
    return false;
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::tryOpen(std::string& why) {
    const bool readOnly = access_ == Access::ReadOnly;
    switch (pathState(path_, why)) {
        case PathState::RegularFile:
            break;
        case PathState::SomethingElse:
            why = "a folder, FIFO, device or a link to one";
            return Opened::Refused;
        case PathState::Unreachable:
            return Opened::Unavailable;
        case PathState::Missing:
            if (readOnly) return Opened::Unavailable;
            // Made here rather than by sqlite so that it is 0600 from the start; sqlite gives
            // its side files the mode of the database.
            if (!makeParentFolders(path_, why) || !createPrivateFile(path_, why)) return Opened::Unavailable;
            break;
    }
    const int code = sqlite3_open_v2(path_.c_str(), &db_, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                                     nullptr);
    if (code != SQLITE_OK) {
        why = reason(db_, code);
        const Opened result = failure(db_, code);
        close();
        return result;
    }
    const Opened result = setUp(why);
    if (result != Opened::Ready) {
        close();
        return result;
    }
    // Only now that it is known to be ours; a file moved aside keeps its mode.
    if (!readOnly) restrictToOwner(path_);
    opened_ = FileIdentity::of(path_);
    return result;
}

SqlitePrefsBackend::Opened SqlitePrefsBackend::setUp(std::string& why) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    bool empty = false;
    if (const Opened contents = checkContents(db_, empty, why); contents != Opened::Ready) return contents;
    if (access_ == Access::ReadOnly) return Opened::Ready;
    // Header bytes from a newer format make sqlite open the file read-only without a word; every
    // later write would fail. A file we may write to that still opens read-only is damaged.
    if (sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0) {
        why = "its header allows reading only";
        return Opened::Damaged;
    }

    SqliteStatement journal(db_, "PRAGMA journal_mode = WAL");
    if (!journal.ok() || journal.step() != SQLITE_ROW) {
        why = reason(db_, journal.code());
        return failure(db_, journal.code());
    }
    // Where the log is not possible (no shared memory), the rollback journal needs FULL for the
    // same promise.
    const bool wal = journal.columnText(0) == "wal";
    journal = {};
    SqliteStatement sync(db_, wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
    if (!sync.ok() || !sync.run()) {
        why = reason(db_, sync.code());
        return failure(db_, sync.code());
    }

    if (empty) {
        SqliteStatement create(db_,
                               "CREATE TABLE IF NOT EXISTS prefs ("
                               "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        if (!create.ok() || !create.run()) {
            why = reason(db_, create.code());
            return failure(db_, create.code());
        }
        static_assert(kApplicationId == 1349674342);
        SqliteStatement markOurs(db_, "PRAGMA application_id = 1349674342");
        if (!markOurs.ok() || !markOurs.run()) {
            why = reason(db_, markOurs.code());
            return failure(db_, markOurs.code());
        }
    }

    constexpr bool kPersistent = true;
    upsert_ = SqliteStatement(db_,
                              "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                              kPersistent);
    erase_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1", kPersistent);
    begin_ = SqliteStatement(db_, "BEGIN IMMEDIATE", kPersistent);
    commit_ = SqliteStatement(db_, "COMMIT", kPersistent);
    rollback_ = SqliteStatement(db_, "ROLLBACK", kPersistent);
    for (const SqliteStatement* s : {&upsert_, &erase_, &begin_, &commit_, &rollback_}) {
        if (!s->ok()) {
            why = reason(db_, s->code());
            return failure(db_, s->code());
        }
    }
    return Opened::Ready;
}

std::map<std::string, PrefValue> SqlitePrefsBackend::loadAll() {
    if (db_) return readRows(db_, path_);
    if (refused_ || !problem_.empty()) return {};
    if (access_ == Access::ReadOnly) return readOnlyValues_;
    Opened outcome = Opened::Unavailable;
    std::string why;
    return readWithoutWriting(outcome, why).value_or(std::map<std::string, PrefValue>{});
}

std::optional<std::map<std::string, PrefValue>> SqlitePrefsBackend::readWithoutWriting(Opened& outcome,
                                                                                       std::string& why) {
    outcome = Opened::Unavailable;
    if (pathState(path_, why) != PathState::RegularFile) return std::nullopt;
    // sqlite says only "unable to open database file"; the system says why.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    ::close(fd);
    // Immutable: no side files are made or needed, which is what fails in a read-only folder.
    sqlite3* db = nullptr;
    const std::string uri = fileUri(path_, "immutable=1");
    std::optional<std::map<std::string, PrefValue>> values;
    const int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool empty = false;
    if (code != SQLITE_OK) {
        why = reason(db, code);
        outcome = failure(db, code);
    } else {
        outcome = checkContents(db, empty, why);
        if (outcome == Opened::Ready) values = empty ? std::map<std::string, PrefValue>{} : readRows(db, path_);
    }
    sqlite3_close_v2(db);
    return values;
}

int SqlitePrefsBackend::applyChanges(const std::vector<Change>& changes, std::string& why) {
    if (!begin_.run()) {
        why = reason(db_, begin_.code());
        return begin_.code();
    }
    for (const auto& [key, value] : changes) {
        SqliteStatement& s = value ? upsert_ : erase_;
        s.bindText(1, key);
        if (value) {
            switch (value->type) {
                case PrefType::Int:
                    s.bindInt(2, kTypeInt);
                    s.bindInt(3, value->i);
                    break;
                case PrefType::Float:
                    s.bindInt(2, kTypeFloat);
                    s.bindDouble(3, value->f);
                    break;
                case PrefType::String:
                    s.bindInt(2, kTypeString);
                    s.bindText(3, value->s);
                    break;
            }
        }
        if (!s.run()) {
            const int code = s.code();
            why = reason(db_, code);
            rollback_.run();
            return code;
        }
    }
    if (!commit_.run()) {
        const int code = commit_.code();
        why = reason(db_, code);
        // A failed COMMIT may leave the transaction open.
        if (!sqlite3_get_autocommit(db_)) rollback_.run();
        return code;
    }
    return SQLITE_OK;
}

std::string SqlitePrefsBackend::lostFile() const {
    const FileIdentity now = FileIdentity::of(path_);
    if (!now.present) return "was deleted";
    if (now != opened_) return "was replaced";
    if (!hasDatabaseHeader(path_)) return "was truncated or overwritten";
    return {};
}

void SqlitePrefsBackend::recoverLostFile(const std::string& what) {
    // Closing would copy the log into whatever the path names now, or into a file nobody sees.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
    fullRewriteDue_ = true;
    // The log and index describe the file that is gone: replayed into the one there now, they
    // would damage it.
    const std::string stale = moveSideFilesAside(path_);
    std::string kept = stale.empty() ? "" : fmt::format("; its side files kept as {}-*", stale);
    std::string why;
    std::error_code ec;
    // A store put there (a restored copy) is written into; an empty file simply becomes one.
    if (pathState(path_, why) == PathState::RegularFile && std::filesystem::file_size(path_, ec) > 0 && !ec &&
        !hasDatabaseHeader(path_)) {
        if (const auto aside = moveAside(path_, why))
            kept += fmt::format("; what is there now kept as {}", *aside);
    }
    Log::errorf("prefs: {} {} while the game ran{}; writing every preference to it again", path_, what, kept);
}

bool SqlitePrefsBackend::holdsEverything() {
    if (refused_ || access_ == Access::ReadOnly) return true;  // nothing was written to lose
    if (db_) {
        const std::string what = lostFile();
        if (what.empty()) return true;
        recoverLostFile(what);
    }
    if (!fullRewriteDue_) return true;
    // Open now, so that the store's next write is the full one.
    if (open()) fullRewriteDue_ = false;
    return false;
}

bool SqlitePrefsBackend::write(const std::vector<Change>& changes) {
    if (changes.empty()) return true;
    if (refused_ || access_ == Access::ReadOnly) return false;
    if (db_) {
        if (const std::string what = lostFile(); !what.empty()) recoverLostFile(what);
    }
    if (!db_ && !open()) return false;
    if (fullRewriteDue_) {
        fullRewriteDue_ = false;
        handedFullRewrite_ = true;
        startedAfresh_ = true;
        return false;
    }
    const bool everything = std::exchange(handedFullRewrite_, false);
    std::string why;
    if (const int code = applyChanges(changes, why); code != SQLITE_OK) {
        // A full rewrite that did not land is still due.
        if (everything) fullRewriteDue_ = true;
        if (isDamage(db_, code) || why.find("unsupported file format") != std::string::npos) {
            // Retrying into a damaged file loses every write: keep it aside, start afresh, and
            // let the store hand over everything it holds.
            troubleReported_ = false;
            startedAfresh_ = replaceDamaged(why);
            return false;
        }
        reportTrouble(
            fmt::format("prefs: cannot save to {} ({}); keeping preferences in memory and retrying", path_, why));
        return false;
    }
    if (troubleReported_) {
        Log::infof("prefs: saving to {} works again", path_);
        troubleReported_ = false;
    }
    return true;
}

std::unique_ptr<PrefsBackend> openSqlitePrefs(const std::string& path, SqlitePrefsBackend::Access access) {
    return std::make_unique<SqlitePrefsBackend>(path, access);
}

std::string defaultPrefsPath() {
    // Beside the device id, in the one data folder of the user; empty when there is none.
    const std::string dir = userDataDir();
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / "prefs.sqlite").string();
}

}  // namespace platform
