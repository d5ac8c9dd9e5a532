#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (LocalizedText).
void registerLoc(platform::Registry& r);

}  // namespace platform
