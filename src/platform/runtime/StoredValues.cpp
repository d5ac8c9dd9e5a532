/*
 * Lets a stored float through only when it is finite and no further from zero than
 * kMaxDesignerNumber.
 */
#include "platform/runtime/StoredValues.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <cmath>

namespace platform {

std::optional<float> storedWorldCoordinate(const PrefsStore& prefs, std::string_view key) {
    const float v = prefs.getFloat(key);
    // A value exactly at the bound, of either sign, still passes.
    if (std::isfinite(v) && std::fabs(v) <= kMaxDesignerNumber) return v;
    Log::errorf("prefs: stored \"{}\" is {}, not a place in the world (a number from {} to {}); not used",
                key, v, -kMaxDesignerNumber, kMaxDesignerNumber);
    return std::nullopt;
}

}  // namespace platform
