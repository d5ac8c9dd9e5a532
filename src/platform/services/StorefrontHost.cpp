/*
 * Looks up the run's storefront, giving null both without a host and with an empty one.
 */
#include "platform/services/StorefrontHost.hpp"

#include "platform/runtime/Runtime.hpp"

namespace platform {

StorefrontService* StorefrontHost::find(const Runtime& runtime) {
    const StorefrontHost* host = runtime.findService<StorefrontHost>();
    return host ? host->service() : nullptr;
}

}  // namespace platform
