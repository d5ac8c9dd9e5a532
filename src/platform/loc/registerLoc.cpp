#include "platform/loc/registerLoc.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(LocalizedText);

namespace platform {

void registerLoc(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(LocalizedText, r);
}

}  // namespace platform
