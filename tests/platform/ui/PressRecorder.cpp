/*
 * Turns pointer events into text lines in one log shared by all recorders, so order across
 * elements can be compared, and registers the component for use in scene JSON.
 */
#include "platform/ui/UiTestSupport.hpp"

#include "platform/reflect/Registry.hpp"

#include <cmath>

namespace uitest {

std::vector<std::string>& pressLog() {
    static std::vector<std::string> log;
    return log;
}

// Coordinates are rounded to whole numbers, so 959.6 is logged as 960.
void PressRecorder::note(const char* what, const platform::PointerEvent& e) {
    pressLog().push_back(id + "." + what + "@" + std::to_string(std::lround(e.x)) + "," +
                         std::to_string(std::lround(e.y)));
}

}  // namespace uitest

PLATFORM_REGISTER(UiTestPressRecorder) {
    r.component<uitest::PressRecorder>("PressRecorder").field("id", &uitest::PressRecorder::id);
}
