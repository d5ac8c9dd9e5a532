#pragma once
// Scene time. The runtime advances it once per frame; components only read it
// (and set the time scale, the target frame rate and the vertical-sync setting).
//
// Time is counted in whole ticks, not summed in floating point: a tick divides
// every common frame period (24 to 240 frames per second, 0.02 s steps) exactly,
// so a frame of one physics step always takes one step, and a wait ends on the
// frame its length says, whatever the frame rate.
#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr double kDefaultFixedDelta = 0.02;  // seconds of scaled time per physics step
    static constexpr double kMaximumDelta = 1.0 / 3.0;  // a frame never simulates more than this
    // Physics steps one frame may take; time beyond them is dropped, so that a huge time scale,
    // a tiny step length or a long stall slows the game down instead of freezing it.
    static constexpr int kMaxPhysicsStepsPerFrame = 50;
    static constexpr float kMaxTimeScale = 100;
    static constexpr int64_t kTicksPerSecond = 705'600'000;
    // Seconds as whole ticks, to the nearest; beyond a century saturates.
    static int64_t ticks(double seconds);
    // The ticks a wait of this length lasts. Wait lengths are mostly floats of decimal
    // seconds (0.1f is 0.1000000015): a microsecond's grace lets 0.1 s end on the
    // sixth frame at 60 frames per second, as the designer meant.
    static int64_t waitTicks(double seconds);

    // Frame time in seconds: scaled by the time scale; during a physics step, the step length.
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDelta_ : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
    // Not finite or not above 0: the default.
    void setFixedDeltaTime(double s);

    float timeScale() const { return timeScale_; }
    // Below 0 or NaN stops time; above kMaxTimeScale (infinity too) is kMaxTimeScale.
    void setTimeScale(float s);

    // Seconds since the run started: scaled, and real (unscaled).
    double time() const { return seconds(scaledClock_); }
    double unscaledTime() const { return seconds(unscaledClock_); }
    double realtimeSinceStartup() const { return unscaledTime(); }
    int64_t timeTicks() const { return scaledClock_; }
    int64_t unscaledTimeTicks() const { return unscaledClock_; }
    // How far the scaled time has run past the last physics step, as a fraction of a step
    // (0 up to 1): where a presenter draws between the last two physics states.
    double physicsStepFraction() const {
        return static_cast<double>(accumulator_) / static_cast<double>(fixedTicks_);
    }
    int64_t frameCount() const { return frameCount_; }
    int64_t physicsStepCount() const { return physicsSteps_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int n) { vSyncCount_ = n; }

    bool inFixedStep() const { return inFixedStep_; }

    // Runtime side. beginFrame takes the frame's real time; settleScale, called
    // once the frame's start steps have run, scales it by the time scale they
    // leave, so a new scene's first frame runs at that scene's own scale.
    // A frame time that is not finite or not above 0 is refused: the frame simulates no time.
    void beginFrame(double unscaledDt);
    void settleScale();
    bool takePhysicsStep();  // true while another physics step is due this frame
    void setInFixedStep(bool on) { inFixedStep_ = on; }
    void endPhysicsStep() { ++physicsSteps_; }
    // A new scene starts with no time owed to the physics of the old one, as a fresh start does.
    void sceneLoaded();

private:
    static double seconds(int64_t t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }

    double delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = kDefaultFixedDelta;
    int64_t deltaTicks_ = 0, unscaledDeltaTicks_ = 0, fixedTicks_ = ticks(kDefaultFixedDelta);
    int64_t scaledClock_ = 0, unscaledClock_ = 0, accumulator_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = -1, physicsSteps_ = 0;
    int stepsThisFrame_ = 0;
    int targetFrameRate_ = -1, vSyncCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
