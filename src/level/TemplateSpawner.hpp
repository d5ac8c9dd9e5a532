#pragma once
// Creates a template at its own position every `interval` seconds of scaled
// time, up to `count` times, invoking onSpawn after each.
#include "platform/hook/EventHook.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class TemplateSpawner : public platform::Component {
public:
    platform::TemplateRef prefab;
    float interval = 1.f;
    int32_t count = 1;
    platform::Vec3 step{};  // each new object is placed this much further
    platform::EventHook onSpawn;
    int32_t spawned = 0;

    void start() override;

private:
    platform::TimedRoutine spawnLoop();
};

}  // namespace game
