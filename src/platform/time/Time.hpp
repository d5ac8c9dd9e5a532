#pragma once
// Scene time. The runtime advances it once per frame; components only read it
// (and set the time scale, the target frame rate and the vertical-sync setting).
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
    double time() const { return scaledClock_; }
    double unscaledTime() const { return unscaledClock_; }
    double realtimeSinceStartup() const { return unscaledClock_; }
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

private:
    double delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = kDefaultFixedDelta;
    double scaledClock_ = 0, unscaledClock_ = 0, accumulator_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = -1, physicsSteps_ = 0;
    int stepsThisFrame_ = 0;
    int targetFrameRate_ = -1, vSyncCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
