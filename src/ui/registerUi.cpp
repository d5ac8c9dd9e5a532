#include "ui/registerUi.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(AdaptiveUI);
PLATFORM_REGISTERED(FPSDisplay);
PLATFORM_REGISTERED(KeyHook);
PLATFORM_REGISTERED(UIMisc);

namespace game {

void registerUi(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(AdaptiveUI, r);
    PLATFORM_CALL_REGISTER(FPSDisplay, r);
    PLATFORM_CALL_REGISTER(KeyHook, r);
    PLATFORM_CALL_REGISTER(UIMisc, r);
}

}  // namespace game
