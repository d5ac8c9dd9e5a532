#include "platform/web/WebLoop.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/WindowMode.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/web/WebAudioBackend.hpp"
#include "platform/web/WebBridge.hpp"
#include "platform/web/WebInputSource.hpp"
#include "platform/web/WebPresenter.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {
// The page as WindowMode's host.
class PageWindow : public WindowHost {
public:
    bool fullscreen() const override { return web_fullscreen() != 0; }
    void setFullscreen(bool on) override { web_set_fullscreen(on ? 1 : 0); }
};
PageWindow gPage;

struct Loop {
    Runtime* runtime = nullptr;
    std::unique_ptr<WebInputSource> input;
    double last = 0;
    double frames = 0;
    std::string state;
};
Loop gLoop;

// The longest step one frame may take: a tab back from the background resumes, not leaps.
constexpr double kMaxStep = 0.1;

void runFrame(double dt, bool draw = true) {
    Runtime& rt = *gLoop.runtime;
    rt.frame(dt);
    if (draw) rt.service<WebPresenter>().present();
    // Write-behind: the store hands the backend only what changed, and nothing when nothing did.
    rt.flushPreferences();
    gLoop.frames += 1;
    web_publish_frame(gLoop.frames);
}

void step(void*) {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::clamp(now - gLoop.last, 0.0, kMaxStep);
    gLoop.last = now;
    runFrame(dt > 0 ? dt : 1.0 / 60.0);
}

bool openInTab(std::string_view url) { return web_open_url(std::string(url).c_str()) != 0; }
}  // namespace

void runWebLoop(Runtime& rt, const WebRun& run) {
    setUrlHandler(openInTab);
    gLoop.runtime = &rt;
    rt.service<WebPresenter>().setSpritesFolder(run.spritesFolder);
    gLoop.input = std::make_unique<WebInputSource>(rt);
    rt.addInputSource(gLoop.input.get());
    rt.service<AudioMixer>().setBackend(std::make_unique<WebAudioBackend>());
    WindowMode& mode = rt.service<WindowMode>();
    mode.attach(&gPage);
    web_set_fullscreen(mode.fullscreen() ? 1 : 0);
    gLoop.last = emscripten_get_now() / 1000.0;
    web_publish_frame(0);
    if (run.stepped) {
        web_publish_stepping();
        Log::info("web: running in the browser, frames stepped by the page");
        return;
    }
    Log::info("web: running in the browser");
    // 0 frames per second: the browser's animation frames; no return into main.
    emscripten_set_main_loop_arg(step, nullptr, 0, 0);
}

}  // namespace platform

// window.platformer.state() reads this: the run's state as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_state_text() {
    if (!platform::gLoop.runtime) return "null";
    platform::gLoop.state = platform::dumpState(*platform::gLoop.runtime).dump();
    return platform::gLoop.state.c_str();
}

// The page calls this when it is hidden or left, when no further frame may come.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_leaving() {
    if (!platform::gLoop.runtime) return;
    platform::gLoop.runtime->flushPreferences();
    platform::gLoop.runtime->service<platform::AudioMixer>().duckNow();
}

// window.platformer.advance(n, draw = true): n frames of 1/60 s each, for stepped runs, drawn
// unless draw is false (benchmarks time the simulation alone too); the frames run.
extern "C" EMSCRIPTEN_KEEPALIVE int web_advance(int frames, int draw) {
    if (!platform::gLoop.runtime) return 0;
    int ran = 0;
    for (; ran < frames && !platform::gLoop.runtime->quitRequested(); ++ran)
        platform::runFrame(1.0 / 60.0, draw != 0);
    return ran;
}
