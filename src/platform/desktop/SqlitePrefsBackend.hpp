#pragma once
// Preferences kept in one SQLite file: table prefs(key TEXT PRIMARY KEY, type INTEGER, value).
// Write-ahead log with synchronous=NORMAL: a committed flush survives the game being killed
// (a power cut may lose the last flushes, never the file), and a flush costs no fsync, so it
// can run at the end of any frame.
//
// Never throws. A damaged file (corrupt, not a database, an unsupported or read-only format,
// found at open by a full integrity check or later by a write) is moved aside with one error
// line and a fresh one started; a location that refuses writes gets one error line, after which
// every write retries quietly. A path that is not a regular file (a folder, FIFO, device, or a
// link to one) is refused and left untouched. Read-only access never creates, moves or changes
// anything: damage is only reported.
#include "platform/prefs/PrefsBackend.hpp"
#include "platform/prefs/PrefsFiles.hpp"
#include "platform/desktop/SqliteStatement.hpp"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>

struct sqlite3;

namespace platform {

class SqlitePrefsBackend final : public PrefsBackend {
public:
    // How one attempt to open the file went.
    enum class Opened { Ready, Unavailable, Damaged, Refused };
    enum class Access { ReadWrite, ReadOnly };

    // Opens (or creates) the file now; whatever goes wrong is reported and retried later.
    explicit SqlitePrefsBackend(std::string path, Access access = Access::ReadWrite);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    std::map<std::string, PrefValue> loadAll() override;
    bool write(const std::vector<Change>& changes) override;
    std::string describe() const override { return path_; }
    bool takeStartedAfresh() override { return std::exchange(startedAfresh_, false); }
    bool holdsEverything() override;

    // Why this file cannot be used at all (refused; under read-only access, damaged or not
    // readable); "" else.
    const std::string& problem() const { return problem_; }
    // The path is not a regular file: nothing is read from or written to it.
    bool refused() const { return refused_; }
    // Read-only access found a file there but could not read it (no permission, an unreadable
    // folder): the reason is in problem().
    bool unreadable() const { return unreadable_; }

    // Whether the file is open for writing right now.
    bool isOpen() const { return db_ != nullptr; }

private:
    bool open();
    // Moves a damaged file aside and starts a fresh one; false when either step fails.
    bool replaceDamaged(const std::string& why);
    Opened tryOpen(std::string& why);
    Opened setUp(std::string& why);
    void close();
    // For a file we can read but not write to (a read-only folder): the values, or nullopt with
    // how opening or checking it went.
    std::optional<std::map<std::string, PrefValue>> readWithoutWriting(Opened& outcome, std::string& why);
    // Read-only access to a file that cannot be opened the ordinary way.
    bool openForReadingOnly(const std::string& firstWhy);
    // An sqlite result code; SQLITE_OK when every change landed.
    int applyChanges(const std::vector<Change>& changes, std::string& why);
    void reportTrouble(const std::string& line);
    // What became of the file opened, if the path no longer names it with a readable header:
    // "was deleted", "was replaced", "was truncated or overwritten"; "" while it is as opened.
    std::string lostFile() const;
    // Lets go of a file that is no longer at the path, without writing to either, and clears the
    // way for a fresh store there; everything is then written again.
    void recoverLostFile(const std::string& what);

    std::string path_;
    Access access_ = Access::ReadWrite;
    std::string problem_;
    bool refused_ = false;
    bool unreadable_ = false;
    // What read-only access read without a connection (a file in a read-only folder).
    std::map<std::string, PrefValue> readOnlyValues_;
    bool startedAfresh_ = false;
    sqlite3* db_ = nullptr;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    // Set once trouble has been reported, so that retries stay quiet until a write works.
    bool troubleReported_ = false;
    // The file the connection has open, as the path named it then.
    FileIdentity opened_;
    // The file at the path lacks values written before: the next write that can land hands the
    // store back every value (takeStartedAfresh), not only the changed ones.
    bool fullRewriteDue_ = false;
    bool handedFullRewrite_ = false;
};

// Never null. Opening rules as above.
std::unique_ptr<PrefsBackend> openSqlitePrefs(const std::string& path,
                                              SqlitePrefsBackend::Access access = SqlitePrefsBackend::Access::ReadWrite);

// $XDG_DATA_HOME/platformer/prefs.sqlite, else $HOME/.local/share/platformer/prefs.sqlite; a
// relative value of either is ignored (the file must not move with the working folder), HOME
// then coming from the user database. "" when no absolute folder is known.
std::string defaultPrefsPath();

}  // namespace platform
