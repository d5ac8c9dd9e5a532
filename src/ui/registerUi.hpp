#pragma once
namespace platform {
class Registry;
}

namespace game {

// Registers every component type of this folder (AdaptiveUI, FPSDisplay, UIMisc).
void registerUi(platform::Registry& r);

}  // namespace game
