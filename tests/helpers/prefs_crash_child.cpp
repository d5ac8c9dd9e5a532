// Started by the preferences crash test, which kills it at random moments. Opens the store at
// argv[1], prints "open", then until SIGTERM: writes counter n to "A" (int), "B" (float) and "C"
// (string), flushes, and prints n once the flush returned. On SIGTERM it ends as a run does
// (the store confirms everything is saved) and prints "end N saved" or "end N unsaved".
#include "platform/prefs/PrefsStore.hpp"
#include "platform/desktop/SqlitePrefsBackend.hpp"

#include <signal.h>
#include <unistd.h>

#include <string>

namespace {

volatile sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

// Straight to the pipe: no stdio buffer that a kill would throw away.
void say(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) ::_exit(4);
        done += static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    struct sigaction stop {};
    stop.sa_handler = requestStop;
    ::sigaction(SIGTERM, &stop, nullptr);
    platform::PrefsStore store(platform::openSqlitePrefs(argv[1]));
    int32_t n = store.getInt("A");
    say("open");
    while (!stopRequested) {
        ++n;
        store.setInt("A", n);
        store.setFloat("B", static_cast<float>(n));
        store.setString("C", std::to_string(n));
        if (!store.flush()) {
            say("flush failed");
            return 3;
        }
        say(std::to_string(n));
    }
    say("end " + std::to_string(n) + (store.confirmSaved() ? " saved" : " unsaved"));
    return 0;
}
