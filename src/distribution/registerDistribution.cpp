#include "distribution/registerDistribution.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(SDKAPP);
PLATFORM_REGISTERED(ScutiManager);

namespace game {

void registerDistribution(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(SDKAPP, r);
    PLATFORM_CALL_REGISTER(ScutiManager, r);
}

}  // namespace game
