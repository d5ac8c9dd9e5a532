#pragma once
// SdlPresenter: the desktop window. Draws the world through the main camera
// (sprites back to front by sortingOrder, then creation order), the interface
// canvases over it at the window's size, and shows the frame. Only the window
// loop creates it: a headless run has no presenter at all, and so never touches
// SDL video.
//
// F11 and Alt+Enter toggle fullscreen; the window can be resized freely (the
// world's scale follows the window height, the interface its canvas scale).
// The fullscreen choice is the runtime's WindowMode ("platform.fullscreen", in the
// same preferences file), so the next run opens the same way; the window is its host
// while open, so a choice made in the game's options applies at once.
#include "platform/render/WindowMode.hpp"
#include "platform/runtime/RuntimeService.hpp"

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

class FrameRenderer;
class Runtime;

struct PresenterSettings {
    std::string title = "Platformer";
    int width = 1280, height = 720;  // window size at start, pixels
    bool fullscreen = false;
};

class SdlPresenter : public RuntimeService, public WindowHost {
public:
    explicit SdlPresenter(Runtime& runtime);
    ~SdlPresenter() override;

    // Opens the window (SDL video must be initialised); false with a log line on failure.
    bool open(const PresenterSettings& settings);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Window events the input source hands over: fullscreen keys, size changes.
    void handleEvent(const SDL_Event& event);
    // F11 and Alt+Enter: through WindowMode, which stores the choice.
    void toggleFullscreen();
    bool fullscreen() const override;
    void setFullscreen(bool on) override;

    // The frame's rendering point.
    void afterLateUpdate(Runtime& runtime) override;
    // Draws the current state and shows it.
    void present();
    // Draws the current state without showing it and writes it as PNG.
    bool saveScreenshot(const std::string& path);
    // The next present() also writes its picture to this file.
    void captureNextFrame(const std::string& path) { capturePath_ = path; }
    bool captured() const { return captured_; }

    // Renderer output size (pixels).
    int width() const { return width_; }
    int height() const { return height_; }
    // What drew the last frame (null while closed).
    const FrameRenderer* frame() const { return frame_.get(); }

private:
    void updateSize();
    void draw();
    bool writePng(const std::string& path);

    Runtime& runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<FrameRenderer> frame_;
    std::string capturePath_;
    bool captured_ = false;
};

}  // namespace platform
