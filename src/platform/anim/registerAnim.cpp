#include "platform/anim/registerAnim.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(Animator);

namespace platform {

void registerAnim(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(Animator, r);
}

}  // namespace platform
