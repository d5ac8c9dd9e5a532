#include "platform/device/UrlOpener.hpp"

#include "platform/log/Log.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kDefaultLauncher = "xdg-open";

// Lives for the whole process: reaper threads are detached and may finish during exit.
struct LauncherState {
    std::mutex mutex;
    std::condition_variable allReaped;
    std::string program{kDefaultLauncher};
    int running = 0;
};
LauncherState& state() {
    static auto* s = new LauncherState;
    return *s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Why the address is refused, or "" when it may be opened.
std::string_view refusal(std::string_view url) {
    if (url.empty()) return "empty address";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return "control character, space or non-ASCII byte";
    }
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return "only http:// and https:// addresses are opened";
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return "unclosed '[' in the host";
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "junk after the host";
        if (!after.empty()) port = after.substr(1);
    } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return "no host";
    if (!isDigits(port)) return "port is not a number";
    return {};
}

// The address as it may go into a log line: one line, printable, not endless.
std::string printable(std::string_view url) {
    constexpr std::size_t kMaxShown = 200;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < kMaxShown; ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (byte < 0x20 || byte >= 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += url[i];
        }
    }
    if (url.size() > kMaxShown) out += "...";
    return out;
}

void reap(pid_t pid) {
    int status = 0;
    // ECHILD means someone else collected it (or SIGCHLD is ignored); either way it is gone.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (--s.running == 0) s.allReaped.notify_all();
}

// Starts program with one argument; returns 0 or the errno of the failure.
int spawn(const std::string& program, const std::string& argument, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The browser must not read the game's terminal, nor inherit our blocked or ignored
    // signals, nor die with the game's process group on Ctrl-C.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string argv0 = program;
    std::string argv1 = argument;
    char* argv[] = {argv0.data(), argv1.data(), nullptr};
#ifdef __EMSCRIPTEN__
    // A browser page starts no programs: its addresses go to the handler (setUrlHandler).
    (void)argv;
    (void)pid;
    const int rc = ENOSYS;
#else
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
#endif
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

}  // namespace

bool isOpenableUrl(std::string_view url) { return refusal(url).empty(); }

bool openUrl(std::string_view url) {
    if (const auto why = refusal(url); !why.empty()) {
        Log::errorf("open address: refused \"{}\": {}", printable(url), why);
        return false;
    }
    if (urlHandler()) return urlHandler()(url);
    const std::string program = urlLauncher();
    auto& s = state();
    // Counted before the start, so that a wait from another thread cannot slip in between.
    {
        std::lock_guard lock(s.mutex);
        ++s.running;
    }
    pid_t pid = 0;
    if (const int rc = spawn(program, std::string(url), pid); rc != 0) {
        {
            std::lock_guard lock(s.mutex);
            if (--s.running == 0) s.allReaped.notify_all();
        }
        Log::errorf("open address: cannot start {}: {}", program, std::strerror(rc));
        return false;
    }
    try {
        std::thread(reap, pid).detach();
    } catch (const std::system_error&) {
        reap(pid);  // no thread to spare: collect it here rather than leave a zombie
    }
    Log::infof("open address: {}", url);
    return true;
}

UrlHandler& urlHandler() {
    static UrlHandler handler = nullptr;
    return handler;
}

void setUrlHandler(UrlHandler handler) { urlHandler() = handler; }

void setUrlLauncher(std::string program) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.program = program.empty() ? std::string(kDefaultLauncher) : std::move(program);
}

std::string urlLauncher() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.program;
}

void waitForUrlLaunchers() {
    auto& s = state();
    std::unique_lock lock(s.mutex);
    s.allReaped.wait(lock, [&] { return s.running == 0; });
}

}  // namespace platform
