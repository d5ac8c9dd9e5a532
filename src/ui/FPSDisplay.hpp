#pragma once
// A label showing the frame rate, "FPS: 62", refreshed every `_hudRefreshRate`
// seconds of real time (so it keeps going while the game is paused). The number
// is the rate of the single frame before the refresh, not an average.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <cstdint>
#include <string>

namespace game {

class FPSDisplay : public platform::Component {
public:
    platform::Ref<platform::Text> _fpsText;
    float _hudRefreshRate = 1.f;  // seconds between refreshes
    float _timer = 0.f;           // real time of the next refresh

    void update() override;

    // The whole frames per second of a frame this long, truncated; 0 for a frame
    // measured as taking no time (nothing to divide by).
    static int32_t rateOf(float frameSeconds);
    static std::string label(int32_t rate) { return "FPS: " + std::to_string(rate); }
};

}  // namespace game
