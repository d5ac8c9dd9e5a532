/*
 * Keeps the stored preference and the attached host in step both ways, with seen_ telling an
 * outside change from one made here.
 */
#include "platform/render/WindowMode.hpp"

#include "platform/log/Log.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

bool WindowMode::fullscreen() const { return runtime_.prefs().getInt(kFullscreenKey) != 0; }

void WindowMode::setFullscreen(bool on) {
    runtime_.prefs().setInt(kFullscreenKey, on ? 1 : 0);
    if (!host_) return;
    host_->setFullscreen(on);
    // Read back, since the host may not have followed; a wrong seen_ would look like an outside
    // change at the next check.
    seen_ = host_->fullscreen();
}

void WindowMode::attach(WindowHost* host) {
    host_ = host;
    seen_ = host_ && host_->fullscreen();
}

void WindowMode::afterLateUpdate(Runtime&) {
    if (!host_) return;
    const bool now = host_->fullscreen();
    if (now == seen_) return;
    seen_ = now;
    Log::infof("window: {} (changed outside the game)", now ? "fullscreen" : "a window");
    runtime_.prefs().setInt(kFullscreenKey, now ? 1 : 0);
}

}  // namespace platform
