/*
 * Owns the window and its renderer, and draws the runtime's state into it once a frame, at the
 * late-update hook. Nothing is drawn until open() has succeeded, and after close() the drawing
 * calls return without effect. The output size is read back from SDL and handed to UiRouter, so
 * the interface is laid out for the same pixels FrameRenderer draws to. The keys ask WindowMode
 * for fullscreen, while setFullscreen() is what changes the window.
 */
#include "platform/desktop/SdlPresenter.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/desktop/FrameRenderer.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/UiRouter.hpp"

#include <SDL_image.h>

namespace platform {

SdlPresenter::SdlPresenter(Runtime& runtime) : runtime_(runtime) {}

SdlPresenter::~SdlPresenter() { close(); }

bool SdlPresenter::open(const PresenterSettings& settings) {
    // A second call keeps the window there is and ignores the new settings.
    if (window_) return true;
    // Frame pacing is ours (Time::targetFrameRate); pixel art wants nearest filtering.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) {
        Log::errorf("cannot open the window: {}", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Software drawing is the fallback where no accelerated renderer can be made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::errorf("cannot draw in the window: {}", SDL_GetError());
        // Destroys the window made above; WindowMode is untouched, as this object is not attached
        // yet.
        close();
        return false;
    }
    std::vector<std::string> sprites;
    for (const auto& root : runtime_.assets().roots()) sprites.push_back(root + "/sprites");
    frame_ = std::make_unique<FrameRenderer>(renderer_, sprites);
    updateSize();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log::infof("window {}x{}{}, renderer {}", width_, height_, fullscreen() ? " (fullscreen)" : "",
                   info.name ? info.name : "?");
    // Attached last, so that WindowMode gets a host whose window, renderer and size are ready.
    runtime_.service<WindowMode>().attach(this);
    return true;
}

void SdlPresenter::close() {
    // Only an open window was attached (the destructor runs while the services are going).
    if (window_)
        if (WindowMode* mode = runtime_.findService<WindowMode>(); mode && mode->host() == this) mode->attach(nullptr);
    // FrameRenderer was built on renderer_, so it goes first, then the renderer, then its window.
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Null pointers let close() run again, as it does when the destructor follows an explicit
    // close.
    renderer_ = nullptr;
    window_ = nullptr;
}

bool SdlPresenter::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPresenter::toggleFullscreen() {
    if (window_) runtime_.service<WindowMode>().setFullscreen(!fullscreen());
}

void SdlPresenter::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::errorf("cannot switch the window {}: {}", on ? "to fullscreen" : "back from fullscreen", SDL_GetError());
    updateSize();
    Log::infof("window now {}x{}{}", width_, height_, fullscreen() ? " (fullscreen)" : "");
}

void SdlPresenter::handleEvent(const SDL_Event& e) {
    // Repeats are skipped, or holding F11 would flip the window back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.key.keysym.sym == SDLK_F11 || (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)))
            toggleFullscreen();
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        updateSize();
    }
}

void SdlPresenter::updateSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    // A failed or empty reading keeps the last good size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    runtime_.service<UiRouter>().setScreenSize(static_cast<float>(w), static_cast<float>(h));
}

void SdlPresenter::draw() {
    // Asked every time, so a resize whose event has not been handled yet still counts.
    updateSize();
    frame_->draw(runtime_, width_, height_);
}

void SdlPresenter::afterLateUpdate(Runtime&) {
    if (window_) present();
}

void SdlPresenter::present() {
    if (!renderer_) return;
    draw();
    if (!capturePath_.empty()) {
        // Read before SDL_RenderPresent, which leaves the back buffer's contents undefined.
        captured_ = writePng(capturePath_);
        // An empty path means no capture is waiting, so one request writes one picture.
        capturePath_.clear();
    }
    SDL_RenderPresent(renderer_);
}

bool SdlPresenter::saveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // Drawn anew, because the frame shown last can no longer be read back.
    draw();
    return writePng(path);
}

bool SdlPresenter::writePng(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // The window has no alpha of its own: write the picture opaque.
        auto* px = static_cast<Uint8*>(s->pixels);
        // RGBA32 keeps alpha in each pixel's fourth byte on any byte order. With a pitch of 5120,
        // pixel x 2 of row 1 has it at 5120 + 8 + 3 = 5131.
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) px[y * s->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Log::errorf("cannot write the screenshot {}: {}", path, SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace platform
