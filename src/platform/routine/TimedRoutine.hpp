#pragma once
// Timed routines: coroutines that a component starts and the runtime resumes
// once per frame (or after a physics step). A body co_awaits one of the waits:
//
//   TimedRoutine Freeze() {
//       co_await WaitRealSeconds{0.7};
//       ...
//   }
#include "platform/routine/Coroutine.hpp"
#include "platform/routine/FramePool.hpp"

#include <cstdint>
#include <utility>

namespace platform {

enum class WaitKind : uint8_t { None, ScaledSeconds, RealSeconds, NextFrame, NextPhysicsStep, Done };

struct RoutineId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

class TimedRoutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;

        TimedRoutine get_return_object() {
            return TimedRoutine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            wait = WaitKind::Done;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size) { return FramePool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) { FramePool::release(frame, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // The scheduler takes the coroutine over.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit TimedRoutine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled time; stands still while the time scale is 0.
struct WaitSeconds : detail::WaitBase {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().seconds = seconds;
    }
};

// Seconds of real time; runs on while the time scale is 0.
struct WaitRealSeconds : detail::WaitBase {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::RealSeconds;
        h.promise().seconds = seconds;
    }
};

// Resumes in the routine step of the next frame.
struct NextFrame : detail::WaitBase {
    void await_suspend(TimedRoutine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
};

// Resumes right after the next physics step (never while the time scale is 0).
struct NextPhysicsStep : detail::WaitBase {
    void await_suspend(TimedRoutine::Handle h) const noexcept { h.promise().wait = WaitKind::NextPhysicsStep; }
};

}  // namespace platform
