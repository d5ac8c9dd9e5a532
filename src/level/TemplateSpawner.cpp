/*
 * A single routine, begun at start-up only if a template is set, waits, places a copy and counts
 * it until the count is reached.
 */
#include "level/TemplateSpawner.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
using namespace platform;

void TemplateSpawner::start() {
    if (prefab) startRoutine(spawnLoop());
}

TimedRoutine TemplateSpawner::spawnLoop() {
    while (spawned < count) {
        co_await WaitSeconds{interval};
        // The position is read anew each time, so new copies follow a moving spawner. With step
        // (2, 0, 0) and count 3 the offsets along x are 0, 2 and 4.
        const Vec3 at = transform().position() + step * static_cast<float>(spawned);
        runtime().instantiate(prefab, at);
        // Counted before the hook runs, so onSpawn handlers see a total that includes the new
        // copy.
        ++spawned;
        onSpawn.invoke();
    }
}

}  // namespace game

PLATFORM_REGISTER(TemplateSpawner) {
    using game::TemplateSpawner;
    r.component<TemplateSpawner>("TemplateSpawner")
        .field("prefab", &TemplateSpawner::prefab)
        .field("interval", &TemplateSpawner::interval)
        .field("count", &TemplateSpawner::count)
        .field("step", &TemplateSpawner::step)
        .field("onSpawn", &TemplateSpawner::onSpawn)
        .field("spawned", &TemplateSpawner::spawned);
}
