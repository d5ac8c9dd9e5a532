/*
 * Runs an advert card from open() until it ends and its callback hears whether the countdown was
 * over. update() takes the elapsed time off first, then reads pointer events, then keys. An
 * accepted input goes through press(), which asks buttonLabel() whether there is a button at all,
 * and on to close().
 */
#include "platform/services/AdOverlay.hpp"

#include "platform/input/Input.hpp"

#include <fmt/format.h>

#include <cmath>

namespace platform {

void AdOverlay::open(Kind kind, std::string title, double seconds, Ended ended) {
    shown_ = true;
    kind_ = kind;
    title_ = std::move(title);
    left_ = seconds > 0 ? seconds : 0;
    ended_ = std::move(ended);
    pressing_ = false;
}

std::string AdOverlay::buttonLabel() const {
    if (!shown_) return {};
    if (finished()) return "CLOSE";
    return kind_ == Kind::Rewarded ? "SKIP" : "";
}

std::string AdOverlay::countdownText() const {
    if (finished()) return kind_ == Kind::Rewarded ? "Reward earned" : "Advert ended";
    // Rounded up, so 3.2 seconds left reads 4 and the line does not show 0 while time remains.
    return fmt::format("Advert ends in {}", static_cast<int>(std::ceil(left_)));
}

AdOverlay::Rects AdOverlay::rects() const {
    Rects r;
    r.card = {screen_.x * 0.2f, screen_.y * 0.15f, screen_.x * 0.6f, screen_.y * 0.7f};
    r.button = {screen_.x * 0.5f - screen_.x * 0.1f, screen_.y * 0.2f, screen_.x * 0.2f, screen_.y * 0.1f};
    return r;
}

bool AdOverlay::press() {
    if (buttonLabel().empty()) return false;
    close();
    return true;
}

void AdOverlay::close() {
    const bool watched = finished();
    shown_ = false;
    pressing_ = false;
    // The callback leaves the member before it runs, since it may open the next card: clearing
    // ended_ afterwards would wipe the new card's callback.
    Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(watched);
}

void AdOverlay::update(Input& input, double realDt) {
    // A card opens during a frame's update: presses polled before it were made before it showed.
    if (!shown_) {
        opened_ = input.pressMark();
        return;
    }
    if (left_ > 0) left_ -= realDt;
    const AdOverlayRect button = rects().button;
    for (const PointerEvent& e : input.pointerEvents()) {
        // An earlier event of this loop may have closed the card; the rest are not for it.
        if (!shown_) return;
        const Vec2 p{e.x, e.y};
        if (e.phase == PointerPhase::Down) pressing_ = button.contains(p);
        if (e.phase == PointerPhase::Up) {
            const bool click = pressing_ && button.contains(p);
            pressing_ = false;
            if (click) press();
        }
    }
    if (!shown_) return;
    const auto take = [&](Action action) {
        for (int32_t code : input.bindings().codes(action))
            if (code != KeyCode::kNone && input.takeKeyDown(code, opened_)) return true;
        return false;
    };
    // The card covers the screen: the keys it reads never reach the scene behind it.
    if (take(Action::Confirm)) {
        press();
        return;
    }
    if (take(Action::Back)) {
        if (kind_ == Kind::Rewarded || finished()) press();
    }
}

}  // namespace platform
