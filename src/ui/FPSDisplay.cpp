/*
 * Writes the last frame's rate to the label whenever unscaled time passes _timer, then sets the
 * next due time.
 */
#include "ui/FPSDisplay.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <cmath>
#include <limits>

namespace game {
using namespace platform;

int32_t FPSDisplay::rateOf(float frameSeconds) {
    // The negated test also turns away NaN, which `frameSeconds <= 0` would let through.
    if (!(frameSeconds > 0)) return 0;
    const float rate = std::trunc(1.f / frameSeconds);
    // A frame too short to measure would not fit the label's integer.
    constexpr float kMax = 2147483520.f;  // the largest float below 2^31
    // Converting a float beyond the int32_t range is undefined, so the limit is tested first:
    // 1e-10 s gives about 1e10 and returns the maximum.
    return rate >= kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(rate);
}

void FPSDisplay::update() {
    const Time& time = runtime().time();
    const double now = time.unscaledTime();
    if (!(now > _timer)) return;
    if (Text* text = _fpsText.get()) text->setText(label(rateOf(time.unscaledDeltaTime())));
    // Counted from now, not from the missed due time, so a long frame causes no burst of
    // refreshes.
    _timer = static_cast<float>(now + _hudRefreshRate);
}

}  // namespace game

PLATFORM_REGISTER(FPSDisplay) {
    using game::FPSDisplay;
    r.component<FPSDisplay>("FPSDisplay")
        .field("_fpsText", &FPSDisplay::_fpsText)
        .field("_hudRefreshRate", &FPSDisplay::_hudRefreshRate)
        .state("_timer", &FPSDisplay::_timer);
}
