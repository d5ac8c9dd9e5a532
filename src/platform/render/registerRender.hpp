#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (Camera, SpriteRenderer).
void registerRender(platform::Registry& r);

}  // namespace platform
