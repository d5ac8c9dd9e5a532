#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (CollisionType).
void registerCore(platform::Registry& r);

}  // namespace game
