#include "app/GameSession.hpp"

#include "platform/log/Log.hpp"

namespace app {

// Stand-in until the desktop presentation lands: the game runs headless for a
// few seconds so that `make play` shows something real in the log.
int runWindowed(GameSession& session) {
    platform::Log::info("no window yet: running the game headless for 5 seconds");
    auto& rt = session.runtime();
    const int64_t frames = session.options().frames < 0 ? 300 : session.options().frames;
    for (int64_t i = 0; i < frames && !rt.quitRequested(); ++i) rt.frame(session.options().dt);
    return 0;
}

}  // namespace app
