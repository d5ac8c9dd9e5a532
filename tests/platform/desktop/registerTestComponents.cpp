#include "support/registerTestComponents.hpp"

#include "platform/reflect/Registry.hpp"

// The desktop tests use only the shared recorder.
PLATFORM_REGISTERED(TestRecorder);

namespace testsupport {

void registerTestComponents(platform::Registry& r) {
    PLATFORM_CALL_REGISTER(TestRecorder, r);
    r.finalize();
}

}  // namespace testsupport
