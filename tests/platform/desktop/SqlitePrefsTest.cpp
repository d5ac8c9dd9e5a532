// The SQLite backend on real files: persistence, file modes, damaged files, refused writes.
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include "platform/prefs/PrefsTestSupport.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>

namespace platform {
namespace {

using prefs_test::filesStartingWith;
using prefs_test::LogCapture;
using prefs_test::readBytes;
using prefs_test::TempDir;
using prefs_test::writeBytes;
namespace fs = std::filesystem;

// Follows links, and keeps the set-id and sticky bits beside the permissions. A path that cannot
// be read gives a value no masked mode can have, so comparing it with 0600 fails instead of
// passing by chance.
unsigned modeOf(const fs::path& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xffffffff;
}

// Runs SQL on the file with a connection of its own, as another program would.
void runSql(const std::string& path, const char* sql) {
    // Opening creates the file when it is missing, which the cases that build a foreign database
    // rely on. A failed ASSERT leaves only this helper, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it must be released with SQLite's own function, which
    // accepts null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of a statement, run read-only on the file.
std::string firstRowOf(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // Stays in place when opening, preparing or stepping fails, so a caller comparing with "ok"
    // sees a mismatch.
    std::string out = "(failed)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The text belongs to the statement, so it is copied into the string before the statement
        // is finalized.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Forwards to the real backend and counts the writes that reach it.
class CountingBackend final : public PrefsBackend {
public:
    // Takes over the real backend but only refers to the counter, so the counter must outlive the
    // store that owns this object.
    CountingBackend(std::unique_ptr<PrefsBackend> inner, int& writes) : inner_(std::move(inner)), writes_(writes) {}
    std::map<std::string, PrefValue> loadAll() override { return inner_->loadAll(); }
    bool write(const std::vector<Change>& changes) override {
        // Counted before forwarding, so a write that fails counts as well.
        ++writes_;
        return inner_->write(changes);
    }
    std::string describe() const override { return inner_->describe(); }

private:
    std::unique_ptr<PrefsBackend> inner_;
    int& writes_;
};

// Googletest builds a new fixture for each test, so each starts with its own folder and an empty
// log. The folder is declared before the path because the path is made from it.
class SqlitePrefs : public ::testing::Test {
protected:
    // Each call makes a new store on the same file. A test that wants to see what was persisted
    // must first end the store that wrote it.
    PrefsStore open() { return PrefsStore(openSqlitePrefs(path)); }

    TempDir dir;
    std::string path = dir.file("prefs.sqlite");
    LogCapture log;
};

// Values that are easy to lose on the way to a file and back: integer limits, the smallest float,
// infinity, negative zero, NaN, which SQLite turns into NULL when bound as a number, and text with
// a NUL inside. The quoted key breaks any statement that pastes keys into its SQL, and Ch1 and
// Ch10 must remain two keys.
const std::map<std::string, PrefValue>& sampleValues() {
    static const std::map<std::string, PrefValue> values = {
        {"Level", PrefValue::ofInt(7)},
        {"Min", PrefValue::ofInt(std::numeric_limits<int32_t>::min())},
        {"Max", PrefValue::ofInt(std::numeric_limits<int32_t>::max())},
        {"CheckpointX", PrefValue::ofFloat(-12.34f)},
        {"Tiny", PrefValue::ofFloat(std::numeric_limits<float>::denorm_min())},
        {"Huge", PrefValue::ofFloat(std::numeric_limits<float>::infinity())},
        {"NegZero", PrefValue::ofFloat(-0.f)},
        {"NotANumber", PrefValue::ofFloat(std::numeric_limits<float>::quiet_NaN())},
        {"Language", PrefValue::ofString("Русский")},
        {"Empty", PrefValue::ofString("")},
        {"WithNul", PrefValue::ofString(std::string("a\0b", 3))},
        {"Ch1", PrefValue::ofInt(1)},
        {"Ch10", PrefValue::ofInt(10)},
        {"Robert'); DROP TABLE prefs;--", PrefValue::ofString("it's")},
    };
    return values;
}

TEST_F(SqlitePrefs, ValuesAndTheirTypesSurviveReopening) {
    {
        // The block ends this store, so the next one can know the values only from the file.
        PrefsStore store = open();
        for (const auto& [key, value] : sampleValues()) store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    PrefsStore store = open();
    const auto entries = store.entries();
    const std::map<std::string, PrefValue> loaded(entries.begin(), entries.end());
    // The map holds a NaN, so this passes only if two NaN values compare equal as PrefValue,
    // unlike plain floats.
    EXPECT_EQ(loaded, sampleValues());
    // Negative zero equals zero in a float comparison, so the sign is looked at directly.
    EXPECT_TRUE(std::signbit(store.getFloat("NegZero", 1.f)));
    // A getter of another type gives back its default and does not convert: CheckpointX does not
    // become -12, and Level does not become the text "7".
    EXPECT_EQ(store.getInt("CheckpointX", -1), -1);  // still a float
    EXPECT_EQ(store.getString("Level", "def"), "def");
    EXPECT_TRUE(log.errors.empty());
}

// Values read back from the file must compare equal to what the game writes again, or every
// frame would write the file.
TEST_F(SqlitePrefs, WritingBackLoadedValuesWritesNothing) {
    {
        PrefsStore store = open();
        for (const auto& [key, value] : sampleValues()) store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    // Declared before the store, because the backend inside the store keeps a reference to it.
    int writes = 0;
    PrefsStore store(std::make_unique<CountingBackend>(openSqlitePrefs(path), writes));
    for (const auto& [key, value] : sampleValues()) store.set(key, value);
    // Setting a value equal to the loaded one must not mark the store as changed. With a plain
    // float comparison NotANumber would differ from itself and keep the store dirty for good.
    EXPECT_FALSE(store.dirty());
    // A flush with nothing to do succeeds without reaching the backend, as the count of 0 shows.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 0);
    // Level was 7, so this is a real change, and it must cost exactly one write.
    store.setInt("Level", 8);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 1);
}

TEST_F(SqlitePrefs, DeletesAndOverwritesSurviveReopening) {
    {
        PrefsStore store = open();
        store.setInt("Revived", 1);
        store.setInt("CurrentPlayer", 2);
        store.setString("Language", "English");
        ASSERT_TRUE(store.flush());
    }
    {
        PrefsStore store = open();
        store.deleteKey("Revived");
        // The key changes from int to float. The new row has to replace both value and type, so
        // the reopened store answers getInt with the default and getFloat with 2.5.
        store.setFloat("CurrentPlayer", 2.5f);
        store.setString("Language", "Spanish");
        ASSERT_TRUE(store.flush());
    }
    PrefsStore store = open();
    EXPECT_FALSE(store.hasKey("Revived"));
    EXPECT_EQ(store.getInt("CurrentPlayer", -1), -1);
    EXPECT_EQ(store.getFloat("CurrentPlayer"), 2.5f);
    EXPECT_EQ(store.getString("Language"), "Spanish");
    // Three keys were written and one deleted; a third entry would mean that the deleted key or
    // the old int row survived.
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST_F(SqlitePrefs, FileIsPrivateAndMissingFoldersAreMadePrivate) {
    const fs::path nested = dir.path() / "data" / "platformer" / "prefs.sqlite";
    // Two folder levels are missing here, and both must be created with mode 0700. The store stays
    // open during the checks, since SQLite normally removes the -wal file when the last connection
    // closes.
    PrefsStore store(openSqlitePrefs(nested.string()));
    store.setInt("Level", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(modeOf(nested), 0600u);
    EXPECT_EQ(modeOf(nested.string() + "-wal"), 0600u);  // the log holds the same data
    EXPECT_EQ(modeOf(dir.path() / "data"), 0700u);
    EXPECT_EQ(modeOf(dir.path() / "data" / "platformer"), 0700u);

    // A file someone opened up is narrowed again.
    { PrefsStore first = open(); }
    // This also shows that opening alone creates the file, because nothing was set or flushed at
    // this path before.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    { PrefsStore again = open(); }
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_TRUE(log.errors.empty());
}

// Whatever group or other bits an existing file has, one open for writing takes them all away.
TEST_F(SqlitePrefs, AnExistingFileOfAnyOpenModeIsPrivateAfterOneOpen) {
    { PrefsStore first = open(); }
    for (const ::mode_t start : {0640, 0604, 0660, 0606, 0620, 0602, 0644, 0664, 0666, 0600}) {
        SCOPED_TRACE(fmt::format("starting at {:04o}", start));
        ASSERT_EQ(::chmod(path.c_str(), start), 0);
        { PrefsStore store = open(); }
        EXPECT_EQ(modeOf(path), 0600u);
    }
    EXPECT_TRUE(log.errors.empty());
}

// Another program holding the lock is not damage: the file stays, flushes fail quietly after one
// line and work once the lock is gone. Locked at start-up, the values are still read.
struct LockCase {
    const char* name;
    bool lockBeforeOpening;
    const char* lock;  // what the other program runs
};
// Googletest finds this overload through the parameter's namespace and prints the case name
// instead of raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LockedPrefsFile : public SqlitePrefs, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedPrefsFile, IsRetriedNotMovedAside) {
    {
        // There is no flush here: ending the store has to save the value, which is read back as 1
        // below.
        PrefsStore earlier = open();
        earlier.setInt("Money", 1);
    }

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    const char* lock = GetParam().lock;
    // An optional lets the store be opened before or after the lock is taken, and closed at a
    // chosen point further down.
    std::optional<PrefsStore> store;
    if (!GetParam().lockBeforeOpening) store.emplace(open());
    ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
    if (GetParam().lockBeforeOpening) store.emplace(open());

    EXPECT_EQ(store->getInt("Money"), 1);
    store->setInt("Money", 2);
    // Both flushes fail while the lock is held, but only the first may log. The value in memory
    // moves on to 3 regardless.
    EXPECT_FALSE(store->flush());
    store->setInt("Money", 3);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getInt("Money"), 3);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // In exclusive locking mode SQLite keeps the lock after the transaction ends, so it is closing
    // the connection that frees the file in the BeforeOpening case.
    sqlite3_close(other);
    // Nothing was set since the last failed flush, so this succeeds in saving 3 only if failed
    // changes stay pending.
    EXPECT_TRUE(store->flush());
    // Closed before the log is counted, so a line written while the store shuts down would show up
    // too.
    store.reset();
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.damaged").empty());
    EXPECT_EQ(open().getInt("Money"), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedPrefsFile,
                         ::testing::Values(
                             // Exclusive locking mode keeps even readers out.
                             LockCase{"BeforeOpening", true, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"},
                             LockCase{"WhileRunning", false, "BEGIN EXCLUSIVE"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    // The name becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::string& path)> make;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void fillWithProgress(const std::string& path) {
    // When this store ends it is the last connection, so SQLite moves its write-ahead log into the
    // main file. The cases rely on that, as they cut and overwrite the main file alone.
    PrefsStore store(openSqlitePrefs(path));
    // Enough rows for several pages, so that cutting the file loses some.
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store.flush());
}

// Each entry leaves a file at the path that must not be used as it is, and all of them must end
// the same way. The last two are sound SQLite databases with foreign content, so an integrity
// check alone cannot reject them.
const DamageCase kDamageCases[] = {
    {"RandomBytes",
     [](const std::string& path) {
         // A fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(12345);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         writeBytes(path, bytes);
     }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         fillWithProgress(path);
         // The header survives and still counts the full number of pages, while half of them are
         // gone.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"CutInsideTheFirstPage",
     [](const std::string& path) {
         fillWithProgress(path);
         // The 100-byte database header is complete, but the first page of 4096 bytes is not.
         fs::resize_file(path, 1000);
     }},
    {"ScrambledTablePage",
     [](const std::string& path) {
         fillWithProgress(path);
         // Page 1 (the schema) stays intact, so only a check of the whole file finds this.
         std::string bytes = readBytes(path);
         // Makes sure that there is a whole second page to overwrite, and more data after it.
         ASSERT_GT(bytes.size(), 8192u);
         // Offsets 4096 to 8191 are exactly page 2. Its first byte becomes the low byte of 4096 *
         // 7 = 28672, which is 0 and not a valid b-tree page type.
         for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(i * 7);
         writeBytes(path, bytes);
     }},
    {"UnsupportedSchemaFormat",
     [](const std::string& path) {
         fillWithProgress(path);
         std::string bytes = readBytes(path);
         bytes[47] = 9;  // schema format number (bytes 44-47); sqlite knows 1 to 4
         writeBytes(path, bytes);
     }},
    {"HeaderAllowsReadingOnly",
     [](const std::string& path) {
         fillWithProgress(path);
         std::string bytes = readBytes(path);
         // Byte 19, the version needed for reading, is left alone. Loading could therefore look
         // healthy, and the file is unusable only for writes.
         bytes[18] = 3;  // file format write version from the future: sqlite opens it read-only
         writeBytes(path, bytes);
     }},
    {"RowOutOfStepWithItsKeyIndex",
     [](const std::string& path) {
         {
             PrefsStore store(openSqlitePrefs(path));
             store.setInt("Money", 250);
             store.setString("Name", "Ana");
             ASSERT_TRUE(store.flush());
         }
         // Page 2 holds the table, page 3 the key index: rename the row in the table only, so
         // a lookup by key still finds it and a write lands in a row of another name.
         std::string bytes = readBytes(path);
         // The search starts after the schema page, and the next check requires the match to lie
         // before 8192, so it is the table's copy of the key and not the index's.
         const auto at = bytes.find("Money", 4096);
         ASSERT_TRUE(at != std::string::npos && at < 8192);
         // Turns Money into Monez in the table, while the index still says Money.
         bytes[at + 4] = 'z';
         writeBytes(path, bytes);
         // The quick check does not compare index entries with table rows and the full check does.
         // These two asserts prove that the case really needs the full one.
         ASSERT_EQ(firstRowOf(path, "PRAGMA quick_check"), "ok");  // the check that used to run
         ASSERT_NE(firstRowOf(path, "PRAGMA integrity_check"), "ok");
     }},
    {"SomeoneElsesDatabase",
     [](const std::string& path) {
         runSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ana', 3);");
     }},
    {"PrefsTableOfAnotherShape",
     [](const std::string& path) {
         // The table has the expected name but other columns, so looking for the name alone would
         // accept it.
         runSql(path, "CREATE TABLE prefs (k, v); INSERT INTO prefs VALUES ('Level', 9);");
     }},
};

class DamagedPrefsFile : public SqlitePrefs, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPrefsFile, IsReportedOnceKeptAsideAndReplacedByAWorkingStore) {
    GetParam().make(path);
    const bool folder = fs::is_directory(path);
    // Contents and mode are recorded before the store opens, since opening moves the file away and
    // puts a new one at the same path.
    const std::string original = folder ? "" : readBytes(path);
    const unsigned originalMode = modeOf(path);

    {
        PrefsStore store = open();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
        // Nothing is salvaged from a file found damaged at opening: the store starts empty, and
        // the flush below must already work on the replacement.
        EXPECT_TRUE(store.entries().empty());
        store.setInt("Level", 2);
        EXPECT_TRUE(store.flush());
    }

    const auto aside = filesStartingWith(dir.path(), "prefs.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // The log line has to name the new place as well as the old one, so that the player can find
    // the kept file.
    EXPECT_NE(log.errors[0].find(aside[0].string()), std::string::npos) << log.errors[0];
    // The kept file retains its own mode; only the new file is narrowed to 0600, as checked at the
    // end.
    EXPECT_EQ(modeOf(aside[0]), originalMode);
    if (folder) {
        EXPECT_EQ(readBytes(aside[0] / "keep.txt"), "mine");
    } else {
        EXPECT_EQ(readBytes(aside[0]), original);  // untouched, not even converted
    }

    PrefsStore reopened = open();
    EXPECT_EQ(reopened.getInt("Level"), 2);
    EXPECT_EQ(modeOf(path), 0600u);
    // The replacement opens without complaint, so the damage is not reported a second time.
    EXPECT_EQ(log.errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPrefsFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage that shows only when a write reaches it is damage all the same: the file is kept aside
// once, and everything the store holds (not only the keys changed since) lands in a fresh one.
TEST_F(SqlitePrefs, DamageFoundByAWriteMovesTheFileAsideAndKeepsEveryValue) {
    {
        PrefsStore store = open();
        store.setInt("Money", 250);
        for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store.flush());
    }
    // The backend is made directly, not through openSqlitePrefs, to keep a pointer for the
    // refused() check. The store owns it, so the pointer is good only while the store lives.
    auto backend = std::make_unique<SqlitePrefsBackend>(path);
    SqlitePrefsBackend* raw = backend.get();
    PrefsStore store(std::move(backend));
    // The file is still sound at this point, so whatever is logged later comes from a write and
    // not from opening.
    ASSERT_TRUE(log.errors.empty());
    // Scramble every page after the schema under the open store, as a failing disk would.
    std::string bytes = readBytes(path);
    // Starting at 4096 spares the schema page. Each later page begins with a 0 byte, for example
    // 4096 * 13 = 53248, whose low byte is 0, so none passes for a b-tree page.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
    writeBytes(path, bytes);
    // Another program touches only the header page, so the store's cached pages go stale and
    // its next write reads the scrambled ones from disk.
    runSql(path, "PRAGMA user_version = 7");
    int flushes = 0;
    // Which flush first meets a scrambled page is left open; the loop stops once the kept file
    // appears and allows five attempts.
    for (int frame = 0; frame < 5 && !filesStartingWith(dir.path(), "prefs.sqlite.damaged-").size(); ++frame) {
        store.setInt("Level", frame);
        // The result is not checked, because what counts is the state after recovery: one kept
        // file, and a flush that succeeds.
        store.flush();
        ++flushes;
    }
    // Being refused is for paths that are not regular files. A damaged file gets replaced, so the
    // backend must stay usable.
    EXPECT_FALSE(raw->refused());
    ASSERT_EQ(filesStartingWith(dir.path(), "prefs.sqlite.damaged-").size(), 1u) << flushes << " flushes";
    EXPECT_TRUE(store.flush());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("was damaged"), std::string::npos) << log.errors[0];
    PrefsStore reopened = open();
    // Money was last set in the first session. It can be in the new file only if recovery wrote
    // the whole store and not just the changed Level.
    EXPECT_EQ(reopened.getInt("Money"), 250);
    EXPECT_EQ(reopened.getString("key199"), std::string(100, 'x'));
    // Money, 200 numbered keys and Level make 202.
    EXPECT_EQ(reopened.entries().size(), 202u);
}

// Something that is not a regular file where the preferences should be: nobody's data to rename
// or replace. Refused with one line, left exactly as found, by writers and readers alike.
struct RefusedCase {
    const char* name;
    // The folder is passed along with the path because the link cases need somewhere to put the
    // link's target.
    std::function<void(const std::string& path, const fs::path& dir)> make;
};

// Folder and fifo appear both directly and behind a link, so the check has to look at what a link
// points to. The type must be known before opening, since opening a fifo for reading normally
// blocks until a writer comes.
const RefusedCase kRefusedCases[] = {
    {"Folder",
     [](const std::string& path, const fs::path&) {
         fs::create_directory(path);
         // Gives the test something to read back, as proof that the folder was neither emptied nor
         // replaced.
         writeBytes(fs::path(path) / "keep.txt", "mine");
     }},
    {"Fifo", [](const std::string& path, const fs::path&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"LinkToAFolder",
     [](const std::string& path, const fs::path& dir) {
         fs::create_directory(dir / "elsewhere");
         fs::create_symlink(dir / "elsewhere", path);
     }},
    {"LinkToAFifo",
     [](const std::string& path, const fs::path& dir) {
         ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
         fs::create_symlink(dir / "pipe", path);
     }},
    {"LinkToADevice", [](const std::string& path, const fs::path&) { fs::create_symlink("/dev/null", path); }},
};

struct RefusedParam {
    RefusedCase target;
    SqlitePrefsBackend::Access access;
};
void PrintTo(const RefusedParam& p, std::ostream* os) { *os << p.target.name; }

class RefusedPrefsPath : public SqlitePrefs, public ::testing::WithParamInterface<RefusedParam> {};

TEST_P(RefusedPrefsPath, IsReportedOnceAndLeftUntouched) {
    GetParam().target.make(path, dir.path());
    // The first call looks at the link itself, the second follows it. For LinkToAFolder they give
    // symlink and directory, and both must be unchanged at the end.
    const auto kind = fs::symlink_status(path).type();
    const auto pointsTo = fs::status(path).type();
    {
        auto backend = std::make_unique<SqlitePrefsBackend>(path, GetParam().access);
        // The refusal is decided in the constructor, before a store asks for values.
        EXPECT_TRUE(backend->refused());
        EXPECT_NE(backend->problem().find(path), std::string::npos) << backend->problem();
        PrefsStore store(std::move(backend));
        EXPECT_TRUE(store.entries().empty());
        store.setInt("Level", 2);
        // A refused path is not retried into success: changes stay in memory and flushes fail,
        // whichever access was asked for.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
    }
    // Counted after the store is gone, so its shutdown is covered by the single line too.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("not a regular file"), std::string::npos) << log.errors[0];
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
    EXPECT_EQ(fs::status(path).type(), pointsTo);
    // The dot at the end of the prefix matches names such as prefs.sqlite.damaged-, but not the
    // refused path itself.
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.").empty());
    if (std::string(GetParam().target.name) == "Folder") {
        EXPECT_EQ(readBytes(fs::path(path) / "keep.txt"), "mine");
    }
}

// Pairs each of the five targets with both kinds of access, which gives ten cases.
std::vector<RefusedParam> refusedParams() {
    std::vector<RefusedParam> out;
    for (const auto& c : kRefusedCases)
        for (auto access : {SqlitePrefsBackend::Access::ReadWrite, SqlitePrefsBackend::Access::ReadOnly})
            out.push_back({c, access});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPrefsPath, ::testing::ValuesIn(refusedParams()), [](const auto& info) {
    // Each target occurs twice, so the access is added to keep the names unique, as in
    // FifoReadOnly and FifoReadWrite.
    return std::string(info.param.target.name) +
           (info.param.access == SqlitePrefsBackend::Access::ReadOnly ? "ReadOnly" : "ReadWrite");
});

// A path under a regular file can never be made; when the obstacle goes, the next flush writes
// everything that was kept in memory.
TEST_F(SqlitePrefs, AnUnmakeablePathRunsFromMemoryAndRetries) {
    const fs::path blocker = dir.path() / "blocker";
    writeBytes(blocker, "not a folder");
    // Creating the folder has to fail here for root as well, since a regular file cannot have
    // children; permissions play no part.
    const std::string target = (blocker / "platformer" / "prefs.sqlite").string();
    {
        PrefsStore store(openSqlitePrefs(target));
        store.setInt("Money", 3);
        store.setString("Language", "Italian");
        for (int frame = 0; frame < 5; ++frame) {
            // The last round sets 4 + 4 = 8, the value that must reach the file later.
            store.setInt("Money", 4 + frame);
            EXPECT_FALSE(store.flush());
        }
        EXPECT_EQ(store.getInt("Money"), 8);
        EXPECT_EQ(store.getString("Language"), "Italian");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(target), std::string::npos) << log.errors[0];

        fs::remove(blocker);
        // The same store has to make the missing folders now, not only retry the file. Language
        // was set before the first failed flush, so finding it on reopening shows that failures
        // drop nothing.
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log.errors.size(), 1u);
    }
    PrefsStore reopened(openSqlitePrefs(target));
    EXPECT_EQ(reopened.getInt("Money"), 8);
    EXPECT_EQ(reopened.getString("Language"), "Italian");
}

// Relative values of either variable would make the file move with the working folder.
TEST(DefaultPrefsPath, ARelativeHomeIsIgnoredLikeARelativeDataFolder) {
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate what getenv returned. Afterwards the old
    // pointers serve only to tell whether the variable was set.
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const passwd* entry = ::getpwuid(::getuid());
    // With neither variable usable, the expected path comes from the home folder in the user
    // database. It is empty if there is no entry or its folder is not absolute.
    const std::string fromUserDatabase =
        entry && entry->pw_dir && entry->pw_dir[0] == '/' ? std::string(entry->pw_dir) + "/.local/share/platformer/prefs.sqlite" : "";
    ::unsetenv("XDG_DATA_HOME");
    for (const char* home : {"relative/home", ".", ""}) {
        SCOPED_TRACE(home);
        ::setenv("HOME", home, 1);
        EXPECT_EQ(defaultPrefsPath(), fromUserDatabase);
    }
    ::setenv("XDG_DATA_HOME", "data", 1);
    ::setenv("HOME", "/home/tester", 1);
    // Here only XDG_DATA_HOME is relative, so it is skipped and the absolute HOME decides.
    EXPECT_EQ(defaultPrefsPath(), "/home/tester/.local/share/platformer/prefs.sqlite");
    // The environment belongs to the whole test process, so it is put back for later tests. A
    // variable that was unset is unset again, not left as an empty one.
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

// Only an absolute XDG_DATA_HOME is used. Relative, empty and unset all fall back to .local/share
// under HOME, which is held fixed here.
TEST(DefaultPrefsPath, FollowsTheUsersDataFolder) {
    struct Case {
        const char* xdg;  // null: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/platformer/prefs.sqlite"},
        {"relative/data", "/home/tester/.local/share/platformer/prefs.sqlite"},
        {"", "/home/tester/.local/share/platformer/prefs.sqlite"},
        {nullptr, "/home/tester/.local/share/platformer/prefs.sqlite"},
    };
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("HOME", "/home/tester", 1);
    for (const Case& c : cases) {
        // The unset case has a null pointer, so the trace needs a text in its place.
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(defaultPrefsPath(), c.expected);
    }
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

// A store lost while the game runs is noticed by the next flush, said in one line, and written
// again whole at the path; what another program put there instead is kept aside, not overwritten.
TEST(SqlitePrefsLostFile, TheNextFlushSaysSoOnceAndWritesEverythingAgain) {
    struct Case {
        const char* name;
        const char* said;
        std::function<void(const std::string&)> lose;
        bool keptAside;  // what was there is moved to prefs.sqlite.damaged-*
    };
    const Case cases[] = {
        {"deleted", "was deleted while the game ran", [](const std::string& p) { fs::remove(p); }, false},
        {"truncated", "was truncated or overwritten while the game ran",
         [](const std::string& p) { fs::resize_file(p, 0); }, false},
        {"header overwritten", "was truncated or overwritten while the game ran",
         [](const std::string& p) { writeBytes(p, std::string(4096, 'z')); }, true},
        {"replaced", "was replaced while the game ran",
         [](const std::string& p) {
             fs::remove(p);
             PrefsStore other(openSqlitePrefs(p));
             other.setInt("Other", 3);
             ASSERT_TRUE(other.flush());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("prefs.sqlite");
        LogCapture log;
        {
            PrefsStore store(openSqlitePrefs(path));
            store.setInt("Level", 4);
            store.setString("Language", "French");
            ASSERT_TRUE(store.flush());
            c.lose(path);
            store.setInt("Money", 12);
            ASSERT_TRUE(store.flush());
            store.setInt("Money", 13);
            ASSERT_TRUE(store.flush());
        }
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.said), std::string::npos) << log.errors[0];
        PrefsStore again(openSqlitePrefs(path));
        EXPECT_EQ(again.getInt("Level"), 4);
        EXPECT_EQ(again.getString("Language"), "French");
        EXPECT_EQ(again.getInt("Money"), 13);
        EXPECT_EQ(filesStartingWith(dir.path(), "prefs.sqlite.damaged").size(), c.keptAside ? 1u : 0u);
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

// Lost after the last flush of a run: the end of the run still finds it out.
TEST(SqlitePrefsLostFile, ConfirmingAtTheEndFindsALossAfterTheLastFlush) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    LogCapture log;
    {
        PrefsStore store(openSqlitePrefs(path));
        store.setInt("Money", 40);
        ASSERT_TRUE(store.flush());
        fs::remove(path);
        EXPECT_TRUE(store.confirmSaved());
    }
    ASSERT_EQ(log.errors.size(), 1u);
    PrefsStore again(openSqlitePrefs(path));
    EXPECT_EQ(again.getInt("Money"), 40);
}

}  // namespace
}  // namespace platform
