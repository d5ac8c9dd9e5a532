#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (the advert components of both networks and the web portal).
void registerDistribution(platform::Registry& r);

}  // namespace game
