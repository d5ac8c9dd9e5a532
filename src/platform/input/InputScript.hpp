#pragma once
// Scripted input: the file read by --input and written by --record.
//
//   {"seed": 7,                                   optional: the run's random seed
//    "events": [
//      {"frame": 0, "button": "Jump", "down": true},
//      {"frame": 0, "axis": "Horizontal", "value": -0.5},     -1..1
//      {"frame": 3, "key": 330, "down": true},                 a KeyCode
//      {"frame": 4, "pointer": "down", "x": 120, "y": 80},     also "drag", "up";
//                                                              optional "id" (finger)
//      {"frame": 9, "click": "Canvas/Menu/PlayButton"},        object path
//      {"frame": 9, "focus": false},
//      {"frame": 9, "pause": true},
//      {"frame": 9, "storefront": "{\"currencyEarned\": 5}"},  the text a storefront page
//                                                              sends on an exchange (an object
//                                                              or array is sent as its JSON)
//      {"frame": 9, "keyboard": 120, "down": true},            a key as a player's keyboard
//                                                              sends it: its code and the
//                                                              actions it is bound to
//      {"frame": 9, "controller": 0, "down": true}]}           a controller's button 0..19, or
//                                                              its d-pad ("up", "down", "left",
//                                                              "right"), as a player's pad
//
// Frames count from 0, the first frame of the run. Events may appear in any
// order; those of one frame apply in file order. Held buttons and keys and axis
// values stay until an event changes them. The whole file is checked before the
// run starts, so a bad script never plays half-way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.hpp"

namespace platform {

enum class InputEventKind { Button, Axis, Key, Pointer, Click, Focus, Pause, Storefront, Keyboard, Controller };

class DeviceMix;

struct InputEvent {
    int64_t frame = 0;  // >= 0
    InputEventKind kind = InputEventKind::Button;
    std::string name;      // button or axis name, the clicked object's path, a storefront payload
    bool down = false;     // button or key held; focused; paused
    float value = 0;       // axis value, -1..1
    int code = 0;          // key code (a controller's: its button or d-pad code)
    PointerEvent pointer;  // pointer phase, position and id

    // Keyboard and controller events go through `mix`, as a device's would (none: dropped).
    void apply(Input& input, DeviceMix* mix) const;
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct InputScriptLoad;

class InputScript {
public:
    InputScript() = default;
    // Sorts the events by frame, keeping the given order within a frame.
    explicit InputScript(std::vector<InputEvent> events, std::optional<uint64_t> seed = std::nullopt);

    // Never throws. On any error the result holds every problem found, each line
    // starting with fileName, and an empty script.
    static InputScriptLoad parse(std::string_view text, std::string_view fileName);
    static InputScriptLoad load(const std::string& path);

    const std::vector<InputEvent>& events() const { return events_; }
    std::optional<uint64_t> seed() const { return seed_; }
    int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    // The file format above; parse(toJson()) gives back the same events exactly.
    std::string toJson() const;
    // False with a message in *error when the file cannot be written.
    bool save(const std::string& path, std::string* error = nullptr) const;

private:
    std::vector<InputEvent> events_;
    std::optional<uint64_t> seed_;
};

struct InputScriptLoad {
    InputScript script;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

}  // namespace platform
