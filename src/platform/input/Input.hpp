#pragma once
// The input table: named buttons and axes, keys by code, and this frame's
// pointer and application events. Devices, scripts and replays are sources that
// write it; components only read it.
//
// Frame protocol: the runtime calls beginFrame() once at the start of a frame,
// then every source writes, then components read. A button or key "went down"
// when it was up at beginFrame and is held now, or when it was pressed at any
// moment of the frame: a press and release between two polls (or a script's down
// then up on one frame) still counts, so a quick tap is never lost. Writing the
// same held state again is not a new press. Event lists hold this frame's events
// only.
//
// One press, one click: a press that a menu, panel or shortcut acts on is taken
// (takeKeyDown), and no other reader gets it, whatever that reader's click shows
// or hides in the same frame. Presses are numbered as they happen, so a reader
// shown at a pressMark() takes only presses that began after it (PressReader
// does both for a component).
//
// Steady-state frames do not touch the heap: names are looked up without building
// strings and lists keep their capacity. The first write of a new name allocates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/ActionBindings.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/math/Vec.hpp"

namespace platform {

enum class PointerPhase { Down, Drag, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    float x = 0, y = 0;  // canvas units, origin bottom-left
    int pointerId = 0;   // touch finger; 0 for the mouse
    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

enum class AppEventKind { Focus, Pause };

// Application focus gained/lost, or paused/resumed, in the order they happened.
struct AppEvent {
    AppEventKind kind = AppEventKind::Focus;
    bool value = false;  // focused, or paused
    friend bool operator==(const AppEvent&, const AppEvent&) = default;
};

// A place in the stream of presses: presses numbered above it began after it.
using PressMark = uint64_t;

struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

class Input {
public:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    Input();

    // Runtime side: once per frame, before any source writes.
    void beginFrame();

    // --- Reading. Unknown names and codes read as released / 0.
    bool getButton(std::string_view name) const { return buttonState(name).held; }
    bool getButtonDown(std::string_view name) const { return buttonState(name).wentDown; }
    bool getButtonUp(std::string_view name) const { return buttonState(name).wentUp; }
    float getAxis(std::string_view name) const;  // -1..1

    bool getKey(int code) const { return keyState(code).held; }
    bool getKeyDown(int code) const { return keyState(code).wentDown; }
    bool getKeyUp(int code) const { return keyState(code).wentUp; }
    ButtonState keyState(int code) const;

    // The press of this key made this frame when it began after `since` and no reader
    // took it yet; it is taken by this call. False otherwise.
    bool takeKeyDown(int code, PressMark since);
    // Every press made so far is at or below the mark returned now.
    PressMark pressMark() const { return pressCount_; }

    // The value of this frame's write that pushed the axis furthest (its value at
    // the start of the frame included): a push and release between two frames
    // still shows here, when getAxis already reads the axis at rest.
    float getAxisPeak(std::string_view name) const { return axisPeak(axisIndex(name)); }
    float axisPeak(std::size_t index) const { return index < axes_.size() ? axes_[index].peak : 0.0f; }

    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    bool pointerDown() const { return pointerDown_; }
    Vec2 pointerPosition() const { return pointerPosition_; }  // of the latest pointer event

    const std::vector<std::string>& clicks() const { return clicks_; }  // object paths
    // Exchange payloads as a storefront page would send them (scripts and tests).
    const std::vector<std::string>& storefrontPayloads() const { return storefrontPayloads_; }
    const std::vector<AppEvent>& appEvents() const { return appEvents_; }
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    // Names in the order first written; indices never change, so a reader may
    // keep one instead of the name.
    std::size_t buttonIndex(std::string_view name) const { return find(buttonIndex_, name); }
    std::size_t buttonCount() const { return buttons_.size(); }
    const std::string& buttonName(std::size_t index) const { return buttonNames_[index]; }
    ButtonState buttonState(std::size_t index) const;
    ButtonState buttonState(std::string_view name) const { return buttonState(buttonIndex(name)); }

    std::size_t axisIndex(std::string_view name) const { return find(axisIndex_, name); }
    std::size_t axisCount() const { return axes_.size(); }
    const std::string& axisName(std::size_t index) const { return axisNames_[index]; }
    float axis(std::size_t index) const { return index < axes_.size() ? axes_[index].value : 0.0f; }

    // Which keys and controller codes start each action (the device mix and every menu,
    // panel and shortcut read them here). Replacing them lets go of nothing: a key held
    // now counts by the new table from its next change.
    const ActionBindings& bindings() const { return bindings_; }
    void setBindings(const ActionBindings& bindings) { bindings_ = bindings; }
    // While a level is played a shortcut that lists the pause keys reads the pause action;
    // elsewhere it reads back (the two share Escape and Start by default).
    bool inPlay() const { return inPlay_; }
    void setInPlay(bool playing) { inPlay_ = playing; }
    // The action a shortcut reads now (see inPlay).
    Action shortcutAction() const { return inPlay_ ? Action::Pause : Action::Back; }

    // --- Writing, by sources.
    void setButton(std::string_view name, bool down);
    void setAxis(std::string_view name, float value);  // clamped to -1..1; NaN becomes 0
    void setKey(int code, bool down);                  // codes outside the table are ignored
    void pushPointer(const PointerEvent& event);
    void pushClick(std::string_view objectPath);
    void pushStorefrontPayload(std::string_view text);
    void pushFocus(bool focused);
    void pushPause(bool paused);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

    // Transitions seen since beginFrame; held is the current snapshot.
    struct Slot {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool taken = false;   // a reader acted on this frame's press
        PressMark press = 0;  // number of the latest press
        void set(bool down, PressMark& pressCount);
        ButtonState state() const { return {held, pressed, released}; }
    };

    static std::size_t find(const NameIndex& index, std::string_view name);
    static std::size_t findOrAdd(NameIndex& index, std::vector<std::string>& names, std::string_view name);

    NameIndex buttonIndex_;
    std::vector<std::string> buttonNames_;
    std::vector<Slot> buttons_;

    NameIndex axisIndex_;
    std::vector<std::string> axisNames_;
    struct AxisSlot {
        float value = 0;
        float peak = 0;  // furthest from rest since beginFrame
    };
    std::vector<AxisSlot> axes_;
    PressMark pressCount_ = 0;

    std::array<Slot, KeyCode::kLimit> keys_{};
    // The keys whose slot holds a transition, each once: beginFrame clears only
    // these instead of the whole table (reserved for every key: it never grows).
    std::vector<uint16_t> keysWithTransitions_;

    std::vector<PointerEvent> pointerEvents_;
    bool pointerDown_ = false;
    Vec2 pointerPosition_;

    std::vector<std::string> clicks_;
    std::vector<std::string> storefrontPayloads_;
    std::vector<AppEvent> appEvents_;
    bool focused_ = true;
    bool paused_ = false;
    ActionBindings bindings_;
    bool inPlay_ = false;
};

}  // namespace platform
