#pragma once
// AdOverlay: the advert being shown, a full-screen card with a countdown. An
// interstitial offers CLOSE once its countdown ended; a rewarded advert offers
// SKIP until then and CLOSE after. While it is up it takes all input:
//   pointer   a press released on the button presses it
//   keys      confirm's bindings press the button (by default Return, Space and
//             controller button 0); back's skip a rewarded advert, or close one whose
//             countdown ended (by default Escape, and the controller's Start and button 1)
// Positions are in screen units (the canvas units of pointer events) of a
// screen of size screen(); the presentation draws the card from rects().
#include "platform/input/Input.hpp"
#include "platform/math/Vec.hpp"

#include <functional>
#include <string>

namespace platform {

class Input;

struct AdOverlayRect {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class AdOverlay {
public:
    enum class Kind { Interstitial, Rewarded };
    // watchedToEnd: the countdown ended before the player closed it.
    using Ended = std::function<void(bool watchedToEnd)>;

    struct Rects {
        AdOverlayRect card, button;
    };

    bool shown() const { return shown_; }
    void open(Kind kind, std::string title, double seconds, Ended ended);
    // Advances the countdown by real time and reads this frame's input; a key press
    // it acts on is taken (Input::takeKeyDown), and only presses made after the card
    // opened count.
    void update(Input& input, double realDt);
    // Presses the visible button (SKIP or CLOSE); false when none is offered.
    bool press();

    Kind kind() const { return kind_; }
    const std::string& title() const { return title_; }
    double secondsLeft() const { return left_ > 0 ? left_ : 0; }
    bool finished() const { return left_ <= 0; }
    // "SKIP", "CLOSE", or "" while an interstitial counts down.
    std::string buttonLabel() const;
    // The countdown line ("Advert ends in 4").
    std::string countdownText() const;

    void setScreen(Vec2 size) { screen_ = size; }
    Vec2 screen() const { return screen_; }
    Rects rects() const;

private:
    void close();

    bool shown_ = false;
    PressMark opened_ = 0;  // presses up to the last frame the card was not shown
    Kind kind_ = Kind::Interstitial;
    std::string title_;
    double left_ = 0;
    Ended ended_;
    bool pressing_ = false;  // a pointer press began on the button
    Vec2 screen_{1920, 1080};
};

}  // namespace platform
