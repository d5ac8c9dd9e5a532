#include "core/registerCore.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(CollisionType);

namespace game {

void registerCore(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(CollisionType, r);
}

}  // namespace game
