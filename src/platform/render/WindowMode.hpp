#pragma once
// WindowMode: the player's choice of a window or the whole screen, kept as the runtime's
// own preference "platform.fullscreen" (int 0 or 1; absent: a window) and applied at once to
// whatever shows the game. A headless run has nothing attached: the choice is only stored.
//
// A change made outside the game (the browser leaving fullscreen on Escape, a window manager's
// key) is taken as the player's new choice at the end of the frame that sees it.
#include "platform/runtime/RuntimeService.hpp"

namespace platform {

class Runtime;

// What shows the game: the desktop window, the browser page.
class WindowHost {
public:
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;

protected:
    ~WindowHost() = default;
};

class WindowMode : public RuntimeService {
public:
    static constexpr const char* kFullscreenKey = "platform.fullscreen";

    explicit WindowMode(Runtime& runtime) : runtime_(runtime) {}

    // The stored choice.
    bool fullscreen() const;
    // Stores the choice and hands it to the host now.
    void setFullscreen(bool on);
    void toggle() { setFullscreen(!fullscreen()); }

    // The host that shows the game (null: none). It keeps the state it has: the desktop
    // window opens in the stored mode, a page may enter fullscreen only on a player's gesture.
    void attach(WindowHost* host);
    WindowHost* host() const { return host_; }

    void afterLateUpdate(Runtime& runtime) override;

private:
    Runtime& runtime_;
    WindowHost* host_ = nullptr;
    bool seen_ = false;  // the host's state when last looked at
};

}  // namespace platform
