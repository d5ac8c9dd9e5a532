#include "platform/time/Time.hpp"

#include <algorithm>

namespace platform {

void Time::beginFrame(double unscaledDt) {
    ++frameCount_;
    unscaledDelta_ = std::clamp(unscaledDt, 0.0, kMaximumDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledClock_ += unscaledDelta_;
    scaledClock_ += delta_;  // provisional: settleScale corrects it for a changed scale
}

void Time::settleScale() {
    const double settled = unscaledDelta_ * timeScale_;
    scaledClock_ += settled - delta_;
    delta_ = settled;
    accumulator_ += delta_;
}

bool Time::takePhysicsStep() {
    // A small tolerance so that 0.02 s frames take exactly one step despite rounding.
    if (accumulator_ + 1e-9 < fixedDelta_) return false;
    accumulator_ -= fixedDelta_;
    if (accumulator_ < 0) accumulator_ = 0;
    return true;
}

}  // namespace platform
