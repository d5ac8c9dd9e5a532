#include "platform/desktop/SdlLoop.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/desktop/SdlAudioBackend.hpp"
#include "platform/desktop/SdlInputSource.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/FramePacer.hpp"
#include "platform/render/WindowMode.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/desktop/SdlPresenter.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
void noDisplay(const char* why) {
    std::fprintf(stderr,
                 "platformer: there is no display to open the window on (%s); to play without a window run "
                 "`platformer --headless ...`\n",
                 why);
}
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without a display SDL quietly falls back to a window nobody can see and the
// game runs on unseen, so a run that did not ask for such a driver stops here.
bool invisibleDriver(const char* driver) {
    const std::string d = driver ? driver : "";
    return d == "offscreen" || d == "dummy";
}
}  // namespace

// The desktop loop: one window, the real frame time (measured, unscaled),
// frames paced to Time::targetFrameRate, until the window closes, the game
// quits or --frames have run.
int runSdlLoop(Runtime& rt, const SdlRun& run) {
    // SDL_VIDEODRIVER set means someone chose the driver (tests, kiosks): trust it.
    const bool driverChosen = set("SDL_VIDEODRIVER");
    if (!driverChosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 3;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        noDisplay(SDL_GetError());
        return 3;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driverChosen && invisibleDriver(driver)) {
        noDisplay(fmt::format("only SDL's {} driver started", driver).c_str());
        SDL_Quit();
        return 3;
    }
    SdlPresenter& presenter = rt.service<SdlPresenter>();
    PresenterSettings settings;
    if (run.width > 0 && run.height > 0) {
        settings.width = run.width;
        settings.height = run.height;
    }
    WindowMode& mode = rt.service<WindowMode>();
    if (run.fullscreen) mode.setFullscreen(*run.fullscreen);
    settings.fullscreen = mode.fullscreen();
    if (!presenter.open(settings)) {
        noDisplay(SDL_GetError());
        SDL_Quit();
        return 3;
    }
    SdlInputSource devices(rt, &presenter);
    rt.addInputSource(&devices);
    AudioMixer& mixer = rt.service<AudioMixer>();
    mixer.setBackend(SdlAudioBackend::open());  // none: the silent backend stays

    using Clock = std::chrono::steady_clock;
    FramePacer pacer;
    double dt = FramePacer::framePeriod(rt.time().targetFrameRate());
    Clock::time_point last = Clock::now();
    for (int64_t i = 0; run.frames < 0 || i < run.frames; ++i) {
        if (rt.quitRequested()) break;
        if (!run.screenshot.empty() && i == run.frames - 1) presenter.captureNextFrame(run.screenshot);
        rt.frame(dt);
        pacer.wait(rt.time().targetFrameRate());
        const Clock::time_point now = Clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
    }

    int code = 0;
    if (!run.screenshot.empty() && !presenter.captured() && !presenter.saveScreenshot(run.screenshot))
        code = 1;
    rt.removeInputSource(&devices);
    mixer.setBackend(nullptr);
    presenter.close();
    SDL_Quit();
    return code;
}

}  // namespace platform
