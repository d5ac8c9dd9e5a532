#pragma once
#include "platform/reflect/Registry.hpp"

#include <span>

namespace app {

// The game's component types, by subsystem (listed in GameTypes.inc).
std::span<const platform::CatalogueEntry> gameTypes();

// Registers every component type of the runtime (its catalogue) and then of the
// game (this one), in their written order, and resolves inherited fields and
// methods. Each program and test world builds its own registry this way.
void registerComponents(platform::Registry& registry);

}  // namespace app
