/*
 * Converts editions to names and back; editionNamed searches with editionName, so the spellings
 * live in one switch.
 */
#include "distribution/Edition.hpp"

namespace game {

std::string_view editionName(Edition edition) {
    switch (edition) {
        case Edition::IOS:
            return "iOS";
        case Edition::Quillfen:
            return "Quillfen";
        case Edition::Android:
            return "Android";
        case Edition::Standalone:
            return "Standalone";
        case Edition::WebGL:
            return "WebGL";
    }
    // Reached only by a value outside the five enumerators, such as a bad cast.
    return "Quillfen";
}

std::optional<Edition> editionNamed(std::string_view name) {
    for (Edition e : kAllEditions)
        if (editionName(e) == name) return e;
    return std::nullopt;
}

}  // namespace game
