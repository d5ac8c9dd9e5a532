/*
 * Looks up the runtime's account host and passes on its service, null when either is absent.
 */
#include "platform/services/AccountHost.hpp"

#include "platform/runtime/Runtime.hpp"

namespace platform {

AccountService* AccountHost::find(const Runtime& runtime) {
    const AccountHost* host = runtime.findService<AccountHost>();
    return host ? host->service() : nullptr;
}

}  // namespace platform
