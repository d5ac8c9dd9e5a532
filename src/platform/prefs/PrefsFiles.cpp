/*
 * Wraps POSIX file calls for the preferences file and the files sqlite keeps beside it. Failures
 * come back as return values, in several functions with the system's error text in `why`. Both
 * functions that move files aside build a time-stamped stem, look for a free variant of it and
 * rename through renameNoReplace, so that earlier copies survive. Side files keep their suffix
 * after the new stem, because sqlite finds them by the database's name.
 */
#include "platform/prefs/PrefsFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Side files sqlite keeps next to a database.
constexpr std::array<const char*, 3> kSideSuffixes = {"-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
    // lstat does not follow links, so a dangling link still counts as a taken name.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames without replacing what is at `to`; EEXIST when something is there.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean that the flag is not supported here. Anything else, EEXIST included,
    // is the real answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // This file system cannot refuse to replace; check first, which leaves only a tiny race.
    if (exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Resolution is one second, so two calls can give the same stamp; callers add a number when the
// name is taken.
std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

}  // namespace

// `why` is written only for Unreachable. A link whose target is gone gives ENOENT and so counts as
// Missing.
PathState pathState(const std::string& path, std::string& why) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) ? PathState::RegularFile : PathState::SomethingElse;
    if (errno == ENOENT) return PathState::Missing;
    why = std::strerror(errno);
    return PathState::Unreachable;
}

bool makeParentFolders(const std::string& file, std::string& why) {
    // A bare file name has an empty parent, which makePrivateFolders accepts as the working
    // folder.
    return makePrivateFolders(fs::path(file).parent_path().string(), why);
}

bool makePrivateFolders(const std::string& folder, std::string& why) {
    const fs::path dir(folder);
    if (dir.empty()) return true;  // the working folder
    fs::path partial;
    struct stat info {};
    for (const auto& part : dir) {
        // Grows one level at a time: /a/b is tried as /, /a, then /a/b.
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // Saved because the stat below may overwrite errno.
        const int mkdirErrno = errno;
        // An existing folder inside one we may not write to can answer EACCES instead.
        if (::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        why = fmt::format("cannot make folder {}: {}", partial.string(), std::strerror(mkdirErrno));
        return false;
    }
    // mkdir answers EEXIST for a plain file as well, so the last level still has to prove that it
    // is a folder.
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = fmt::format("{} is not a folder", dir.string());
        return false;
    }
    return true;
}

bool createPrivateFile(const std::string& file, std::string& why) {
    // O_EXCL makes the existence check and the creation one step, and the mode applies from the
    // start, so the file is at no time open to others.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return true;  // someone else made it meanwhile
    why = fmt::format("cannot create it: {}", std::strerror(errno));
    return false;
}

// Acts only when group or others have some permission: 0644 becomes 0600, while 0400 stays as it
// is.
void restrictToOwner(const std::string& file) {
    struct stat info {};
    // Failure is harmless here: the file works either way.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 0077) != 0) ::chmod(file.c_str(), 0600);
}

std::string moveSideFilesAside(const std::string& path) {
    const std::string base = path + ".stale-" + localStamp();
    std::string target = base;
    // All three names must be free under one stem, so that the files stay together. The second try
    // ends in "-2".
    for (int n = 2; n <= 1000; ++n) {
        bool taken = false;
        for (const char* suffix : kSideSuffixes) taken = taken || exists(target + suffix);
        if (!taken) break;
        target = fmt::format("{}-{}", base, n);
    }
    bool moved = false;
    for (const char* suffix : kSideSuffixes) {
        const std::string side = path + suffix;
        if (exists(side) && renameNoReplace(side, target + suffix) == 0) moved = true;
    }
    return moved ? target : std::string();
}

// Device and inode together identify a file. A failed stat leaves the default, so two absent files
// compare equal.
FileIdentity FileIdentity::of(const std::string& path) {
    FileIdentity id;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return id;
    id.present = true;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    return id;
}

bool hasDatabaseHeader(const std::string& path) {
    static constexpr char kHeader[16] = "SQLite format 3";  // and its NUL
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a named pipe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char got[sizeof kHeader] = {};
    const ssize_t n = ::pread(fd, got, sizeof got, 0);
    ::close(fd);
    // A file shorter than 16 bytes gives a short read and fails here.
    return n == static_cast<ssize_t>(sizeof got) && std::memcmp(got, kHeader, sizeof got) == 0;
}

std::optional<std::string> moveAside(const std::string& path, std::string& why) {
    const std::string base = path + ".damaged-" + localStamp();
    std::string target = base;
    // The rename itself tests whether the name is free. Only EEXIST leads to another try, and
    // after 1000 taken names it gives up.
    for (int n = 2;; ++n) {
        const int err = renameNoReplace(path, target);
        if (err == 0) break;
        if (err != EEXIST || n > 1000) {
            why = std::strerror(err);
            return std::nullopt;
        }
        target = fmt::format("{}-{}", base, n);
    }
    // The main file goes first: if it cannot be moved, the function has already returned and its
    // side files are still beside it.
    for (const char* suffix : kSideSuffixes) {
        const std::string side = path + suffix;
        if (exists(side)) renameNoReplace(side, target + suffix);
    }
    return target;
}

}  // namespace platform
