#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (Cam, CamScript, FollowObject, Parallaxe).
void registerCamera(platform::Registry& r);

}  // namespace game
