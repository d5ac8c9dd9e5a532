#include "platform/input/PressReader.hpp"

#include <array>
#include <cmath>

namespace platform {

void PressReader::arm(const Input& input) {
    since_ = input.pressMark();
    armed_ = true;
    heldFromBefore_.assign(input.axisCount(), false);
    for (std::size_t i = 0; i < input.axisCount(); ++i) heldFromBefore_[i] = input.axis(i) != 0.0f;
}

bool PressReader::take(Input& input, std::span<const int32_t> codes) {
    if (!armed_) arm(input);  // never shown through onEnable: presses from now on
    for (int32_t code : codes)
        if (input.takeKeyDown(code, since_)) return true;
    return false;
}

bool PressReader::take(Input& input, std::span<const int32_t> listed, Action readAs) {
    // Room for a list of a dozen codes with every action's four; codes past it are not read.
    std::array<int32_t, 16> codes{};
    const std::size_t n = input.bindings().resolve(listed, readAs, codes);
    return take(input, std::span<const int32_t>(codes.data(), n));
}

float PressReader::push(const Input& input, std::string_view axis, float threshold) {
    if (!armed_) arm(input);
    const std::size_t index = input.axisIndex(axis);
    if (index == Input::kNoIndex) return 0.0f;
    if (index < heldFromBefore_.size() && heldFromBefore_[index]) {
        // Let go once the axis is back near rest; only the next push counts.
        if (std::fabs(input.axis(index)) <= threshold) heldFromBefore_[index] = false;
        return 0.0f;  // the frame's peak may still be the old push
    }
    return input.axisPeak(index);
}

}  // namespace platform
