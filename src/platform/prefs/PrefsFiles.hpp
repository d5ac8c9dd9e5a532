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

// Renames `path` to "<path>.damaged-<local time>" (with "-2", "-3"… if taken), and its sqlite
// side files along with it so they cannot be replayed into a fresh file. Never deletes anything.
// Returns the new name, or nullopt with the reason.
std::optional<std::string> moveAside(const std::string& path, std::string& why);

}  // namespace platform
