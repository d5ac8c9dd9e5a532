#include "platform/device/DeviceId.hpp"

#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsFiles.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIdFileName = "device-id";
constexpr std::size_t kIdLength = 36;

std::string newId() {
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const auto word = static_cast<std::uint32_t>(source());
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(kIdLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0f];
    }
    return id;
}

bool isWellFormed(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

enum class Stored { Missing, Valid, Damaged };

Stored readStored(const fs::path& file, std::string& id) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Stored::Missing : Stored::Damaged;
    std::array<char, kIdLength + 2> buffer{};  // one byte more than a valid file holds
    std::size_t used = 0;
    while (used < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + used, buffer.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return Stored::Damaged;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::string_view text(buffer.data(), used);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!isWellFormed(text)) return Stored::Damaged;
    id = std::string(text);
    return Stored::Valid;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the id to a private temporary file and moves it into place, so a reader never sees
// half a file. With replace off the move fails if another process stored an id first; then
// `winner` holds that id.
bool store(const fs::path& file, const std::string& id, bool replace, std::string& winner, std::string& why) {
    if (!makePrivateFolders(file.parent_path().string(), why)) return false;
    const fs::path temp = file.string() + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The umask may only narrow the mode; make sure it is exactly owner read/write.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, id + "\n") && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        why = fmt::format("cannot write {}: {}", temp.string(), std::strerror(writeErrno));
        return false;
    }
    if (!replace) {
        if (::link(temp.c_str(), file.c_str()) == 0) {
            ::unlink(temp.c_str());
            return true;
        }
        if (errno == EEXIST) {
            ::unlink(temp.c_str());
            if (readStored(file, winner) == Stored::Valid) return true;
            why = fmt::format("{} appeared damaged while being made", file.string());
            return false;
        }
        // Some file systems have no hard links; fall back to a plain move.
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        why = fmt::format("cannot replace {}: {}", file.string(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Ids that could not be stored, so that they hold at least for this run.
std::mutex unstoredMutex;
std::map<std::string, std::string>& unstoredIds() {
    static std::map<std::string, std::string> ids;
    return ids;
}

}  // namespace

std::string deviceUniqueIdentifier(const std::string& dataDir) {
    const fs::path file = fs::path(dataDir) / kIdFileName;
    std::string id;
    const Stored stored = readStored(file, id);
    if (stored == Stored::Valid) return id;

    std::lock_guard lock(unstoredMutex);
    if (auto it = unstoredIds().find(dataDir); it != unstoredIds().end()) return it->second;

    id = newId();
    std::string winner;
    std::string why;
    if (!store(file, id, stored == Stored::Damaged, winner, why)) {
        Log::errorf("device id: {}; using an id that lasts only for this run", why);
        unstoredIds().emplace(dataDir, id);
        return id;
    }
    if (stored == Stored::Damaged) Log::errorf("device id: {} was damaged and got a new id", file.string());
    return winner.empty() ? id : winner;
}

std::string userDataDir() {
    // Relative values are ignored, so that the folder does not move with the working folder;
    // with no absolute folder at all the answer is empty and callers keep their data in memory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "platformer").string();
    std::string home;
    if (const char* value = std::getenv("HOME"); value && value[0] == '/') {
        home = value;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/') {
        home = entry->pw_dir;
    }
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "platformer").string();
}

}  // namespace platform
