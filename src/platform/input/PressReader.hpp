#pragma once
// PressReader: how a screen, a panel or a shortcut reads presses, so that one press
// is at most one click in the whole scene. arm() when the reader shows; from then on
// take() accepts a key press only if it began after arm() and no other reader took
// it, and push() reports an axis only once a push held from before arm() has been
// let go. A press that shows another screen therefore never reaches that screen's
// own reader in the same frame, and a jump held into a panel does not press it.
#include "platform/input/Input.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class PressReader {
public:
    void arm(const Input& input);

    // Takes the press of the first of `codes` that went down this frame, began
    // after arm() and was not taken yet.
    bool take(Input& input, std::span<const int32_t> codes);
    bool take(Input& input, int32_t code) { return take(input, std::span<const int32_t>(&code, 1)); }
    // The same for codes named in scene data by their default binding: read as `readAs`
    // they follow its current bindings (ActionBindings::resolve).
    bool take(Input& input, std::span<const int32_t> listed, Action readAs);
    // Takes a press of any code the action is bound to now.
    bool take(Input& input, Action action) { return take(input, input.bindings().codes(action)); }

    // The axis as the reader may act on it this frame: its furthest push of the
    // frame (a tap between two frames included), or 0 while a push that began
    // before arm() is still held past `threshold`.
    float push(const Input& input, std::string_view axis, float threshold);

private:
    PressMark since_ = 0;
    std::vector<bool> heldFromBefore_;  // by axis index: pushed at arm(), not yet let go
    bool armed_ = false;
};

}  // namespace platform
