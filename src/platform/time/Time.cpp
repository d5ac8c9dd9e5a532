#include "platform/time/Time.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Time::setFixedDeltaTime(double s) { fixedDelta_ = std::isfinite(s) && s > 0 ? s : kDefaultFixedDelta; }

void Time::setTimeScale(float s) { timeScale_ = s > 0 ? std::min(s, kMaxTimeScale) : 0.f; }

void Time::beginFrame(double unscaledDt) {
    ++frameCount_;
    stepsThisFrame_ = 0;
    // NaN would pass a clamp and leave the accumulator NaN, which never drops below a step.
    unscaledDelta_ = std::isfinite(unscaledDt) && unscaledDt > 0 ? std::min(unscaledDt, kMaximumDelta) : 0.0;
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
    if (stepsThisFrame_ >= kMaxPhysicsStepsPerFrame) {
        accumulator_ = 0;  // the time that did not fit is dropped, not carried into the next frame
        return false;
    }
    ++stepsThisFrame_;
    accumulator_ -= fixedDelta_;
    if (accumulator_ < 0) accumulator_ = 0;
    return true;
}

}  // namespace platform
