#pragma once
#include "platform/reflect/Registry.hpp"

#include <span>

namespace platform {

// The runtime's component types, lowest layer first (listed in RuntimeTypes.inc).
std::span<const CatalogueEntry> runtimeTypes();

// Registers them; the app registers the game's types after these and finalizes.
void registerRuntimeTypes(Registry& registry);

}  // namespace platform
