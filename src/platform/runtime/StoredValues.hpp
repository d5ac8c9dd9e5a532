#pragma once
// Values read back from the preferences store before they reach the physics or the screen:
// anything may have written its file (another program, a damaged disk), so a stored value is
// outside data like any level file.
#include "platform/prefs/PrefsStore.hpp"

#include <optional>
#include <string_view>

namespace platform {

// A world coordinate kept as a float: absent reads 0, as every float key does. A value that is
// not finite or lies beyond the bound every level's positions keep to gets one error line
// naming the key, and nullopt: the caller goes on as if no place were stored.
std::optional<float> storedWorldCoordinate(const PrefsStore& prefs, std::string_view key);

}  // namespace platform
