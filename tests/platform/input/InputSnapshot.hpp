#pragma once
// One readable line per frame of everything a component could read from the
// input table, so that two tables can be compared frame by frame.
#include <fmt/format.h>

#include <map>
#include <string>

#include "platform/input/Input.hpp"

namespace platform::test {

inline std::string describeState(ButtonState s) {
    std::string out = s.held ? "held" : "up";
    if (s.wentDown) out += "+down";
    if (s.wentUp) out += "+up";
    return out;
}

// Entries at their defaults (released, axis 0) are left out: a table that never
// heard of a name reads the same as one that holds it released.
inline std::string snapshot(const Input& input) {
    std::map<std::string, std::string> entries;
    for (std::size_t i = 0; i < input.buttonCount(); ++i) {
        ButtonState s = input.buttonState(i);
        if (s != ButtonState{}) entries["button " + input.buttonName(i)] = describeState(s);
    }
    for (std::size_t i = 0; i < input.axisCount(); ++i)
        if (input.axis(i) != 0.0f) entries["axis " + input.axisName(i)] = fmt::format("{}", input.axis(i));
    for (int code = 0; code < KeyCode::kLimit; ++code)
        if (input.keyState(code) != ButtonState{})
            entries[fmt::format("key {:03}", code)] = describeState(input.keyState(code));

    std::string out;
    for (const auto& [k, v] : entries) out += k + "=" + v + " ";
    for (const PointerEvent& p : input.pointerEvents()) {
        const char* phase = p.phase == PointerPhase::Down ? "down" : p.phase == PointerPhase::Drag ? "drag" : "up";
        out += fmt::format("pointer {}({},{})#{} ", phase, p.x, p.y, p.pointerId);
    }
    for (const std::string& c : input.clicks()) out += "click " + c + " ";
    for (const AppEvent& a : input.appEvents())
        out += fmt::format("{}={} ", a.kind == AppEventKind::Focus ? "focus" : "pause", a.value);
    out += fmt::format("| pointer {} at ({},{}) focused={} paused={}", input.pointerDown() ? "down" : "up",
                       input.pointerPosition().x, input.pointerPosition().y, input.focused(), input.paused());
    return out;
}

}  // namespace platform::test
