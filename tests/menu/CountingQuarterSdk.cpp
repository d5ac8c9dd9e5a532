/*
 * Registers the counting component under the name scene JSON uses.
 */
#include "menu/CountingQuarterSdk.hpp"

#include "platform/reflect/Registry.hpp"

PLATFORM_REGISTER(CountingQuarterSdk) { r.component<menufixture::CountingQuarterSdk>("CountingQuarterSdk"); }
