#pragma once
// Preferences kept in one SQLite file: table prefs(key TEXT PRIMARY KEY, type INTEGER, value).
// Write-ahead log with synchronous=NORMAL: a committed flush survives the game being killed
// (a power cut may lose the last flushes, never the file), and a flush costs no fsync, so it
// can run at the end of any frame.
//
// Never throws. A damaged file is moved aside with one error line and a fresh one started; a
// location that refuses writes gets one error line, after which every write retries quietly.
#include "platform/prefs/PrefsBackend.hpp"
#include "platform/desktop/SqliteStatement.hpp"

#include <memory>
#include <string>

struct sqlite3;

namespace platform {

class SqlitePrefsBackend final : public PrefsBackend {
public:
    // How one attempt to open the file went.
    enum class Opened { Ready, Unavailable, Damaged };

    // Opens (or creates) the file now; whatever goes wrong is reported and retried later.
    explicit SqlitePrefsBackend(std::string path);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::map<std::string, PrefValue> loadAll() override;
    bool write(const std::vector<Change>& changes) override;
    std::string describe() const override { return path_; }

    // Whether the file is open for writing right now.
    bool isOpen() const { return db_ != nullptr; }

private:
    bool open();
    Opened tryOpen(std::string& why);
    Opened setUp(std::string& why);
    void close();
    // For a file we can read but not write to (a read-only folder): the values, or nothing.
    std::map<std::string, PrefValue> readWithoutWriting();
    // An sqlite result code; SQLITE_OK when every change landed.
    int applyChanges(const std::vector<Change>& changes, std::string& why);
    void reportTrouble(const std::string& line);

    std::string path_;
    sqlite3* db_ = nullptr;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    // Set once trouble has been reported, so that retries stay quiet until a write works.
    bool troubleReported_ = false;
};

// Never null. Opening rules as above.
std::unique_ptr<PrefsBackend> openSqlitePrefs(const std::string& path);

// $XDG_DATA_HOME/platformer/prefs.sqlite, else ~/.local/share/platformer/prefs.sqlite.
std::string defaultPrefsPath();

}  // namespace platform
