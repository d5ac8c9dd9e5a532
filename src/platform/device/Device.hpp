#pragma once
// What the game may ask about the device it runs on.
#include "platform/device/DeviceId.hpp"
#include "platform/device/SystemLanguage.hpp"

namespace platform {

// This runtime builds for desktop systems only; iOS store links and adverts stay off.
constexpr bool isIOS() { return false; }

}  // namespace platform
