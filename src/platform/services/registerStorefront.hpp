#pragma once
namespace platform {
class Registry;
// The component types of the simulated storefront (its page).
void registerStorefront(Registry& r);
}  // namespace platform
