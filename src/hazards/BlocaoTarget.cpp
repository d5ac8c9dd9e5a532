/*
 * Fires GetDestroyedFeel from start and does nothing else; hiding or removing the object is left
 * to the hook's wiring.
 */
#include "hazards/BlocaoTarget.hpp"

#include "platform/reflect/Registry.hpp"

namespace game {

void BlocaoTarget::start() { GetDestroyedFeel.invoke(); }

}  // namespace game

PLATFORM_REGISTER(BlocaoTarget) {
    using game::BlocaoTarget;
    r.component<BlocaoTarget>("BlocaoTarget").field("GetDestroyedFeel", &BlocaoTarget::GetDestroyedFeel);
}
