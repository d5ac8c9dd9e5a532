#include "platform/services/registerStorefront.hpp"

#include "platform/reflect/Registry.hpp"

// Each block sits at the end of its type's source file.
PLATFORM_REGISTERED(StorefrontPage);

namespace platform {

void registerStorefront(Registry& r) { PLATFORM_CALL_REGISTER(StorefrontPage, r); }

}  // namespace platform
