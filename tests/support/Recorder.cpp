/*
 * Implements the journal, the spawning steps and the registration that lets scene JSON and hooks
 * name these test components and their members.
 */
#include "support/Recorder.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace testsupport {

// One list for the whole process, created on first use. It is returned by reference, and nothing
// here empties it between tests.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void Recorder::awake() {
    note("awake");
    if (spawnOnAwake) spawned = runtime().instantiate(spawnOnAwake, {0, 0, 0});
}

// The fixed and normal update steps share the one spawned pointer, so whichever creates an object
// first blocks the other, as does a successful spawn in awake.
void Recorder::spawnOnce(const platform::TemplateRef& t) {
    if (t && !spawned) spawned = runtime().instantiate(t, {0, 0, 0});
}

}  // namespace testsupport

PLATFORM_REGISTER(TestRecorder) {
    using testsupport::Recorder;
    r.component<Recorder>("Recorder")
        .field("id", &Recorder::id)
        .field("spawnOnAwake", &Recorder::spawnOnAwake)
        .field("spawnOnFixedUpdate", &Recorder::spawnOnFixedUpdate)
        .field("spawnOnUpdate", &Recorder::spawnOnUpdate)
        .field("updates", &Recorder::updates)
        .field("fixedUpdates", &Recorder::fixedUpdates)
        .field("onPing", &Recorder::onPing)
        .method("Ping", &Recorder::Ping)
        .method("Say", &Recorder::Say)
        .method("Count", &Recorder::Count);
    r.component<testsupport::Idle>("Idle");
}
