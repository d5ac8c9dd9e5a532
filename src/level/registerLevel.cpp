#include "level/registerLevel.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(GameManager);
PLATFORM_REGISTERED(LevelStats);
PLATFORM_REGISTERED(SceneTimer);
PLATFORM_REGISTERED(TemplateSpawner);

namespace game {

void registerLevel(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(GameManager, r);
    PLATFORM_CALL_REGISTER(LevelStats, r);
    PLATFORM_CALL_REGISTER(SceneTimer, r);
    PLATFORM_CALL_REGISTER(TemplateSpawner, r);
}

}  // namespace game
