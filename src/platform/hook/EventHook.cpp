/*
 * Runs the calls stored in a hook, in list order, after showing the hook to one process-wide
 * observer. Each call's object handle is resolved just before use, so a target destroyed by an
 * earlier call in the same run is skipped too.
 */
#include "platform/hook/EventHook.hpp"

#include "platform/hook/MethodInfo.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {
namespace {
EventHook::Observer& observer() {
    // Built on first use, so it exists however early setObserver is called; an empty function
    // means nobody watches.
    static EventHook::Observer o;
    return o;
}
}  // namespace

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

void EventHook::setObserver(Observer o) { observer() = std::move(o); }

void EventHook::invoke() const {
    if (observer()) observer()(*this);
    // Index loop: a call may change this very hook (rare, but must not crash).
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        SceneObject* target = ObjectTable::resolve(call.target);
        if (!target || !call.method) continue;
        // The method receives an untyped pointer, so this choice must match the type it was bound
        // for.
        void* self = call.component ? static_cast<void*>(call.component) : static_cast<void*>(target);
        call.method->invoke(self, call.arg);
    }
}

}  // namespace platform
