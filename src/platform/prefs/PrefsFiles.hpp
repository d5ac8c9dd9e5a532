#pragma once
// File-system chores of the preferences file: where it lives, its folders and mode, and moving
// a damaged one out of the way.
#include <optional>
#include <string>

namespace platform {

enum class PathState { Missing, RegularFile, SomethingElse, Unreachable };

// What is at `path` (following links). Unreachable: stat failed other than "no such file";
// `why` says how.
PathState pathState(const std::string& path, std::string& why);

// Makes every missing folder above `file` with mode 0700; folders that exist keep their mode.
bool makeParentFolders(const std::string& file, std::string& why);
// The same for `folder` itself and every folder above it.
bool makePrivateFolders(const std::string& folder, std::string& why);

// Creates `file` empty with mode 0600 unless it exists. False, with the reason, when it cannot.
bool createPrivateFile(const std::string& file, std::string& why);

// Narrows an existing file to mode 0600; preferences are nobody else's business.
void restrictToOwner(const std::string& file);

// Which file a path names: compared before each write, so that a store deleted, replaced or
// truncated while the game runs is noticed instead of written into unseen.
struct FileIdentity {
    bool present = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    static FileIdentity of(const std::string& path);
    bool operator==(const FileIdentity&) const = default;
};

// Whether the file starts with the 16 bytes every SQLite database starts with.
bool hasDatabaseHeader(const std::string& path);

// Renames the sqlite side files of `path` (log, index, journal) to "<path>.stale-<local time>-wal"
// and so on, so that they cannot be replayed into another file that now has the name. Returns
// the new stem, or "" when there were none. Never deletes anything.
std::string moveSideFilesAside(const std::string& path);

// Renames `path` to "<path>.damaged-<local time>" (with "-2", "-3"… if taken), and its sqlite
// side files along with it so they cannot be replayed into a fresh file. Never deletes anything.
// Returns the new name, or nullopt with the reason.
std::optional<std::string> moveAside(const std::string& path, std::string& why);

}  // namespace platform
