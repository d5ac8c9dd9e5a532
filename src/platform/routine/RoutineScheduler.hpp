#pragma once
// Keeps the running routines and resumes each when its wait is over. A routine
// belongs to a component's object and ends, without being resumed again, when
// that object is deactivated or destroyed.
#include "platform/routine/TimedRoutine.hpp"
#include "platform/scene/ObjectTable.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Component;
class Time;

class RoutineScheduler {
public:
    RoutineScheduler() { slots_.reserve(256); }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId start(TimedRoutine routine, const Component& owner, ObjectHandle ownerObject, const Time& time);
    void stop(RoutineId id);
    void stopOwnedBy(ObjectHandle object);
    void stopOwnedBy(const Component& owner);

    // Right after each physics step.
    void resumePhysicsWaits(const Time& time);
    // Once per frame: scaled and real-time waits and next-frame waits.
    void resumeFrameWaits(const Time& time);

    std::size_t running() const;

private:
    struct Slot {
        TimedRoutine::Handle handle{};
        ObjectHandle ownerObject{};
        const Component* owner = nullptr;
        RoutineId id{};
        WaitKind wait = WaitKind::None;
        int64_t target = 0;  // clock ticks at which a timed wait ends
        int64_t suspendFrame = 0;
        int64_t suspendStep = 0;
        bool dead = false;
        bool running = false;        // being resumed right now (routines can start routines)
        bool killRequested = false;  // destroyed as soon as it suspends
    };

    void resume(std::size_t index, const Time& time);
    void record(Slot& slot, const Time& time);
    void kill(std::size_t index);
    void compact();
    bool due(const Slot& slot, const Time& time) const;

    std::vector<Slot> slots_;
    int resumeDepth_ = 0;
    uint32_t nextId_ = 1;
    bool needsCompact_ = false;
};

}  // namespace platform
