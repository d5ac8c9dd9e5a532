#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (GameManager, SceneTimer, TemplateSpawner).
void registerLevel(platform::Registry& r);

}  // namespace game
