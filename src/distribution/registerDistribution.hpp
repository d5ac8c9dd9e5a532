#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (BuildManager, StartBuild, UIBuild, TutorialBuild).
void registerDistribution(platform::Registry& r);

}  // namespace game
