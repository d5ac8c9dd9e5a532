#include "platform/time/Time.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kMaxTickSeconds = 100.0 * 365 * 24 * 3600;

// Scaled ticks of a frame: exact for the time scales 0 and 1 that the game uses.
int64_t scaled(int64_t ticks, float scale) {
    if (scale == 1.f) return ticks;
    return static_cast<int64_t>(std::llround(static_cast<double>(ticks) * static_cast<double>(scale)));
}
}  // namespace

int64_t Time::ticks(double s) {
    if (!(s > 0)) return 0;
    return static_cast<int64_t>(std::llround(std::min(s, kMaxTickSeconds) * static_cast<double>(kTicksPerSecond)));
}

int64_t Time::waitTicks(double s) {
    constexpr int64_t kGrace = kTicksPerSecond / 1'000'000;
    return std::max<int64_t>(0, ticks(s) - kGrace);
}

void Time::setFixedDeltaTime(double s) {
    fixedDelta_ = std::isfinite(s) && s > 0 ? s : kDefaultFixedDelta;
    fixedTicks_ = std::max<int64_t>(1, ticks(fixedDelta_));
}

void Time::setTimeScale(float s) { timeScale_ = s > 0 ? std::min(s, kMaxTimeScale) : 0.f; }

void Time::beginFrame(double unscaledDt) {
    ++frameCount_;
    stepsThisFrame_ = 0;
    // NaN would pass a clamp; it simulates nothing instead.
    const double dt = std::isfinite(unscaledDt) && unscaledDt > 0 ? std::min(unscaledDt, kMaximumDelta) : 0.0;
    unscaledDeltaTicks_ = ticks(dt);
    unscaledDelta_ = seconds(unscaledDeltaTicks_);
    deltaTicks_ = scaled(unscaledDeltaTicks_, timeScale_);
    delta_ = seconds(deltaTicks_);
    unscaledClock_ += unscaledDeltaTicks_;
    scaledClock_ += deltaTicks_;  // provisional: settleScale corrects it for a changed scale
}

void Time::settleScale() {
    const int64_t settled = scaled(unscaledDeltaTicks_, timeScale_);
    scaledClock_ += settled - deltaTicks_;
    deltaTicks_ = settled;
    delta_ = seconds(deltaTicks_);
    accumulator_ += deltaTicks_;
}

bool Time::takePhysicsStep() {
    if (accumulator_ < fixedTicks_) return false;
    if (stepsThisFrame_ >= kMaxPhysicsStepsPerFrame) {
        accumulator_ = 0;  // the time that did not fit is dropped, not carried into the next frame
        return false;
    }
    ++stepsThisFrame_;
    accumulator_ -= fixedTicks_;
    return true;
}

void Time::sceneLoaded() {
    accumulator_ = 0;
    stepsThisFrame_ = 0;
}

}  // namespace platform
