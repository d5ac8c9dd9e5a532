#pragma once
namespace platform {
class Registry;
}

namespace platform {

// Registers every component type of this folder (Animator).
void registerAnim(platform::Registry& r);

}  // namespace platform
