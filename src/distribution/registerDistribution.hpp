#pragma once
namespace platform {
class Registry;
}

namespace game {
// The storefront link and the account panel.
void registerDistribution(platform::Registry& r);
}  // namespace game
