#include "platform/prefs/PrefsBackend.hpp"

namespace platform {

// Defined here so the vtable has one home.
PrefsBackend::~PrefsBackend() = default;

}  // namespace platform
