#pragma once
namespace platform {
class Registry;
}

namespace app {

// Registers every component type of the runtime and the game, in a fixed order,
// and resolves inherited fields and methods. Each program and test world builds
// its own registry this way.
void registerComponents(platform::Registry& registry);

}  // namespace app
