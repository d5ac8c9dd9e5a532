/*
 * Keeps the current state of buttons, keys and axes together with what happened to them since the
 * frame began. Setters record transitions and peaks as they are called, and beginFrame() wipes
 * those marks and the event lists but leaves held states, axis values, focus and pause as they
 * are. Buttons and keys share one press counter, so their presses are numbered in a single order.
 */
#include "platform/input/Input.hpp"

#include <cmath>

namespace platform {

namespace {
// Enough for a busy frame of touch drags; more only grows the list once.
constexpr std::size_t kReservedPointerEvents = 64;
constexpr std::size_t kReservedAppEvents = 16;
constexpr std::size_t kReservedNames = 16;

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

// The marks add up within a frame: down then up leaves held false with both pressed and released
// true. A second press in the same frame clears taken and gets a new number, so it can be taken
// again.
void Input::Slot::set(bool down, PressMark& pressCount) {
    if (down == held) return;  // the same state again is not a new transition
    if (down) {
        pressed = true;
        taken = false;
        press = ++pressCount;
    } else
        released = true;
    held = down;
}

Input::Input() {
    buttonIndex_.reserve(kReservedNames);
    buttonNames_.reserve(kReservedNames);
    buttons_.reserve(kReservedNames);
    axisIndex_.reserve(kReservedNames);
    axisNames_.reserve(kReservedNames);
    axes_.reserve(kReservedNames);
    pointerEvents_.reserve(kReservedPointerEvents);
    clicks_.reserve(kReservedAppEvents);
    appEvents_.reserve(kReservedAppEvents);
    keysWithTransitions_.reserve(KeyCode::kLimit);
}

void Input::beginFrame() {
    for (Slot& s : buttons_) s.pressed = s.released = s.taken = false;
    for (const uint16_t code : keysWithTransitions_) {
        Slot& s = keys_[code];
        s.pressed = s.released = s.taken = false;
    }
    keysWithTransitions_.clear();
    // The peak restarts from the current value, not 0, so an axis held at 0.7 without new writes
    // still peaks at 0.7.
    for (AxisSlot& a : axes_) a.peak = a.value;
    pointerEvents_.clear();
    clicks_.clear();
    storefrontPayloads_.clear();
    appEvents_.clear();
}

std::size_t Input::find(const NameIndex& index, std::string_view name) {
    auto it = index.find(name);
    return it == index.end() ? kNoIndex : it->second;
}

// A new name gets the next free index, equal to the old size of the list. The caller must add the
// matching slot at once, or names and slots fall out of step.
std::size_t Input::findOrAdd(NameIndex& index, std::vector<std::string>& names, std::string_view name) {
    auto it = index.find(name);
    if (it != index.end()) return it->second;
    std::size_t i = names.size();
    names.emplace_back(name);
    index.emplace(names.back(), i);
    return i;
}

ButtonState Input::buttonState(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index].state() : ButtonState{};
}

ButtonState Input::keyState(int code) const {
    return KeyCode::valid(code) ? keys_[static_cast<std::size_t>(code)].state() : ButtonState{};
}

float Input::getAxis(std::string_view name) const { return axis(axisIndex(name)); }

void Input::setButton(std::string_view name, bool down) {
    std::size_t i = findOrAdd(buttonIndex_, buttonNames_, name);
    if (i == buttons_.size()) buttons_.emplace_back();
    buttons_[i].set(down, pressCount_);
}

void Input::setAxis(std::string_view name, float value) {
    std::size_t i = findOrAdd(axisIndex_, axisNames_, name);
    if (i == axes_.size()) axes_.emplace_back();
    // NaN fails both comparisons below and would pass through the clamp; infinities are clamped to
    // -1 or 1.
    if (std::isnan(value)) value = 0.0f;
    AxisSlot& a = axes_[i];
    a.value = value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
    // Only a strictly larger push replaces the peak, so 1 followed by -1 in one frame keeps 1.
    if (std::fabs(a.value) > std::fabs(a.peak)) a.peak = a.value;
}

void Input::setKey(int code, bool down) {
    if (!KeyCode::valid(code)) return;
    Slot& s = keys_[static_cast<std::size_t>(code)];
    // Checked before the change so that a key pressed and released in one frame is listed once.
    const bool hadTransition = s.pressed || s.released;
    s.set(down, pressCount_);
    if (!hadTransition && (s.pressed || s.released)) keysWithTransitions_.push_back(static_cast<uint16_t>(code));
}

bool Input::takeKeyDown(int code, PressMark since) {
    if (!KeyCode::valid(code)) return false;
    Slot& s = keys_[static_cast<std::size_t>(code)];
    // A press numbered 5 is refused for a mark of 5 and accepted for 4. Held is not tested, so a
    // tap already released can still be taken, and taking it leaves keyState() unchanged.
    if (!s.pressed || s.taken || s.press <= since) return false;
    s.taken = true;
    return true;
}

void Input::pushPointer(const PointerEvent& event) {
    PointerEvent e = event;
    e.x = finiteOrZero(e.x);
    e.y = finiteOrZero(e.y);
    pointerEvents_.push_back(e);
    // A drag counts as down too, even without a Down before it. This and the position outlast the
    // event list, which is emptied every frame.
    pointerDown_ = e.phase != PointerPhase::Up;
    pointerPosition_ = {e.x, e.y};
}

void Input::pushClick(std::string_view objectPath) { clicks_.emplace_back(objectPath); }

void Input::pushStorefrontPayload(std::string_view text) { storefrontPayloads_.emplace_back(text); }

void Input::pushFocus(bool focused) {
    appEvents_.push_back({AppEventKind::Focus, focused});
    focused_ = focused;
}

void Input::pushPause(bool paused) {
    appEvents_.push_back({AppEventKind::Pause, paused});
    paused_ = paused;
}

}  // namespace platform
