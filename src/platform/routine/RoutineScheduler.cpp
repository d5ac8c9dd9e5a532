/*
 * Runs timed routines from slots that pair a coroutine handle with its owner and what it waits
 * for. start() runs a routine to its first suspension; after that the frame and physics passes
 * resume those that are due. resume() either records the new wait or destroys a finished routine.
 * Ended slots are only marked dead, and compact() erases them once no routine is running, so
 * indices stay valid while routines start and stop one another.
 */
#include "platform/routine/RoutineScheduler.hpp"

#include "platform/log/Log.hpp"
#include "platform/time/Time.hpp"

#include <exception>

namespace platform {
void TimedRoutine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the exception in flight so that the handlers can sort it by type.
        throw;
    } catch (const std::exception& e) {
        Log::errorf("a routine ended with an exception: {}", e.what());
    } catch (...) {
        Log::error("a routine ended with an unknown exception");
    }
    // Makes resume() destroy the frame as it does for a routine that finished normally.
    wait = WaitKind::Done;
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.handle) s.handle.destroy();
}

RoutineId RoutineScheduler::start(TimedRoutine routine, const Component& owner, ObjectHandle ownerObject,
                                  const Time& time) {
    if (!routine) return {};
    Slot slot;
    slot.handle = routine.release();
    slot.owner = &owner;
    slot.ownerObject = ownerObject;
    slot.id = RoutineId{nextId_++};
    // Skips 0 when the counter wraps round.
    if (nextId_ == 0) nextId_ = 1;
    const RoutineId id = slot.id;
    slots_.push_back(slot);
    // The slot is stored first so that the routine can be stopped by id or owner even during this
    // first run. It may already have ended when start() returns.
    resume(slots_.size() - 1, time);
    return id;
}

void RoutineScheduler::record(Slot& slot, const Time& time) {
    auto& p = slot.handle.promise();
    slot.wait = p.wait;
    slot.suspendFrame = time.frameCount();
    slot.suspendStep = time.physicsStepCount();
    // In whole ticks of the clock: a wait of 0.7 s at 60 frames per second ends on frame 42.
    if (p.wait == WaitKind::ScaledSeconds) slot.target = time.timeTicks() + Time::waitTicks(p.seconds);
    if (p.wait == WaitKind::RealSeconds) slot.target = time.unscaledTimeTicks() + Time::waitTicks(p.seconds);
}

void RoutineScheduler::resume(std::size_t index, const Time& time) {
    // Copied out because the routine may grow slots_, which would leave a reference into it
    // dangling.
    TimedRoutine::Handle h = slots_[index].handle;
    slots_[index].running = true;
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    // The routine may have started others: slots_ may have moved.
    Slot& slot = slots_[index];
    slot.running = false;
    // A stop requested while the routine ran takes effect here, now that it is suspended and its
    // frame may be destroyed.
    if (slot.killRequested || h.promise().wait == WaitKind::Done) {
        h.destroy();
        slot.handle = {};
        slot.dead = true;
        needsCompact_ = true;
        return;
    }
    record(slot, time);
}

void RoutineScheduler::kill(std::size_t index) {
    Slot& s = slots_[index];
    if (s.dead) return;
    if (s.running) {
        s.killRequested = true;  // destroyed once it suspends
        return;
    }
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.dead = true;
    needsCompact_ = true;
}

void RoutineScheduler::stop(RoutineId id) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].id == id) kill(i);
}

void RoutineScheduler::stopOwnedBy(ObjectHandle object) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].ownerObject == object) kill(i);
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].owner == &owner) kill(i);
}

bool RoutineScheduler::due(const Slot& s, const Time& time) const {
    if (s.dead || s.killRequested) return false;
    switch (s.wait) {
        case WaitKind::ScaledSeconds:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            return time.frameCount() > s.suspendFrame && time.timeTicks() >= s.target;
        case WaitKind::RealSeconds:
            return time.frameCount() > s.suspendFrame && time.unscaledTimeTicks() >= s.target;
        case WaitKind::NextFrame:
            return time.frameCount() > s.suspendFrame;
        default:
            // Physics waits end up here; resumePhysicsWaits() handles them.
            return false;
    }
}

void RoutineScheduler::resumePhysicsWaits(const Time& time) {
    const std::size_t n = slots_.size();  // routines started now wait for the next step
    for (std::size_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.dead && !s.killRequested && s.wait == WaitKind::NextPhysicsStep && time.physicsStepCount() > s.suspendStep)
            resume(i, time);
    }
    compact();
}

void RoutineScheduler::resumeFrameWaits(const Time& time) {
    // Fixed before the loop, so routines started during this pass are not visited by it.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (due(slots_[i], time)) resume(i, time);
    compact();
}

void RoutineScheduler::compact() {
    // Erasing shifts later slots down, so it must wait until no resume() further up the stack
    // still holds an index.
    if (!needsCompact_ || resumeDepth_ != 0) return;
    std::erase_if(slots_, [](const Slot& s) { return s.dead; });
    needsCompact_ = false;
}

std::size_t RoutineScheduler::running() const {
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.dead ? 0 : 1;
    return n;
}

}  // namespace platform
