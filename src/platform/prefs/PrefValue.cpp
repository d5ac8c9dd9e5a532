/*
 * Gives preference types and values their text form, choosing by the type tag.
 */
#include "platform/prefs/PrefValue.hpp"

#include <fmt/format.h>

namespace platform {

std::string_view prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Only a number outside the enum gets here; the switch covers each named type.
    return "?";
}

std::string PrefValue::toString() const {
    switch (type) {
        case PrefType::Int:
            return std::to_string(i);
        case PrefType::Float:
            return fmt::format("{}", f);  // shortest text that reads back the same
        case PrefType::String:
            return s;
    }
    // As above, an unknown type gives empty text.
    return {};
}

}  // namespace platform
