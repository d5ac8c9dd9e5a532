/*
 * Turns input scripts into sorted lists of events, writes such lists back as JSON, and carries
 * single events out on the input table. Loading reads the file's text and hands it to the parser,
 * which checks the root object, then reads the events one by one while collecting errors in a
 * shared list. Only a list without errors becomes a script, and its constructor sorts it by frame.
 * Saving goes the other way through one formatter per event, whose keys and value forms must stay
 * in step with the reader's. An event is applied straight to the input table, except for keyboard
 * and controller events, which need a device mix.
 */
#include "platform/input/InputScript.hpp"

#include "platform/input/DeviceMix.hpp"

#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {
constexpr int kScriptPad = 0;  // the one controller a script plays

// Any code other than up, down or left comes out as Right, so callers must pass a d-pad code;
// apply does so by testing against kPadUp first.
PadDirection padDirection(int code) {
    return code == KeyCode::kPadUp     ? PadDirection::Up
           : code == KeyCode::kPadDown ? PadDirection::Down
           : code == KeyCode::kPadLeft ? PadDirection::Left
                                       : PadDirection::Right;
}
}  // namespace

void InputEvent::apply(Input& input, DeviceMix* mix) const {
    switch (kind) {
        case InputEventKind::Keyboard:
            if (mix) mix->key(input, code, down);
            break;
        case InputEventKind::Controller:
            if (!mix) break;
            // The d-pad codes 350 to 353 follow directly on the button codes 330 to 349, so one
            // comparison tells them apart. Code 337 becomes button 7, and code 352 becomes Left.
            if (code >= KeyCode::kPadUp)
                mix->padDpad(input, kScriptPad, padDirection(code), down);
            else
                mix->padButton(input, kScriptPad, code - KeyCode::kJoystickButton0, down);
            break;
        case InputEventKind::Button: input.setButton(name, down); break;
        case InputEventKind::Axis: input.setAxis(name, value); break;
        case InputEventKind::Key: input.setKey(code, down); break;
        case InputEventKind::Pointer: input.pushPointer(pointer); break;
        case InputEventKind::Click: input.pushClick(name); break;
        case InputEventKind::Focus: input.pushFocus(down); break;
        case InputEventKind::Pause: input.pushPause(down); break;
        case InputEventKind::Storefront: input.pushStorefrontPayload(name); break;
    }
}

InputScript::InputScript(std::vector<InputEvent> events, std::optional<uint64_t> seed)
    : events_(std::move(events)), seed_(seed) {
    // The sort must be stable: a down and an up of one button in the same frame make a tap only in
    // that order. Sorting also lets lastFrame read the last element.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

namespace {

// An event's kind is told by which of these keys its object holds, not by a separate type field.
// The order differs from InputEventKind, so an index here must not be cast to the enum. kKindList
// repeats the names for error messages and has to change with them.
constexpr const char* kKindNames[] = {"button", "axis",  "key",        "pointer",  "click",
                                      "focus",  "pause", "storefront", "keyboard", "controller"};
constexpr const char* kKindList =
    R"("button", "axis", "key", "pointer", "click", "focus", "pause", "storefront", "keyboard", "controller")";
// Indexed by code minus kPadUp, so the order must follow the d-pad codes: 352 - 350 = 2 gives
// "left". readEvent lists the same words in the same order for the way back.
constexpr std::array<const char*, 4> kPadDirectionNames{"up", "down", "left", "right"};

const char* phaseName(PointerPhase p) {
    switch (p) {
        case PointerPhase::Down: return "down";
        case PointerPhase::Drag: return "drag";
        case PointerPhase::Up: return "up";
    }
    return "down";
}


// One event of a script; every problem of it is reported, and the event dropped.
std::optional<InputEvent> readEvent(const JsonCursor& at) {
    // The error list is shared by the whole file, so this event's own problems are found by
    // comparing the count before and after reading it.
    const std::size_t before = at.errors().count();
    if (!at.value().is_object()) {
        at.expected(fmt::format("an object with \"frame\" and one of {}", kKindList));
        return std::nullopt;
    }
    InputEvent e;
    if (auto frame = at.require("frame", "a whole number >= 0"))
        if (auto n = frame->integer(0, INT64_MAX)) e.frame = *n;

    // All matching keys are gathered instead of stopping at the first, so that an object holding
    // both "button" and "key" is reported as ambiguous and not read as a button.
    std::vector<const char*> kinds;
    for (const char* k : kKindNames)
        if (at.value().contains(k)) kinds.push_back(k);
    if (kinds.empty()) {
        at.fail(fmt::format("expected one of {}", kKindList));
        return std::nullopt;
    }
    if (kinds.size() > 1) {
        at.fail(fmt::format("expected exactly one of {}, found \"{}\" and \"{}\"", kKindList, kinds[0], kinds[1]));
        return std::nullopt;
    }
    // These helpers write to their target only when a value was read. Otherwise the field keeps
    // its default and reading goes on, so later fields are still checked.
    const auto readBool = [&](std::string_view key, bool& out) {
        if (auto v = at.require(key, "true or false"))
            if (auto b = v->boolean()) out = *b;
    };
    const auto readNumber = [&](std::string_view key, double lo, double hi, std::string_view what, float& out) {
        if (auto v = at.require(key, what))
            if (auto d = v->number(lo, hi, what)) out = static_cast<float>(*d);
    };
    const auto readName = [&](std::string_view key, std::string& out) {
        if (auto name = at[key].nonEmptyString()) out = *name;
    };
    // A string_view makes the comparisons below compare text; with the plain const char* they
    // would compare addresses.
    const std::string_view kind = kinds[0];
    if (kind == "button") {
        e.kind = InputEventKind::Button;
        readName("button", e.name);
        readBool("down", e.down);
        at.onlyKeys({"frame", "button", "down"});
    } else if (kind == "axis") {
        e.kind = InputEventKind::Axis;
        readName("axis", e.name);
        readNumber("value", -1.0, 1.0, "a number from -1 to 1", e.value);
        at.onlyKeys({"frame", "axis", "value"});
    } else if (kind == "key") {
        e.kind = InputEventKind::Key;
        if (auto code = at["key"].integer(0, KeyCode::kLimit - 1)) e.code = static_cast<int>(*code);
        readBool("down", e.down);
        at.onlyKeys({"frame", "key", "down"});
    } else if (kind == "keyboard") {
        e.kind = InputEventKind::Keyboard;
        // The range is 1 to 329: it leaves out kNone and stops before the controller codes, which
        // have an event kind of their own. The "key" kind above accepts the whole table, 0 to 511.
        if (auto code = at["keyboard"].integer(1, KeyCode::kJoystickButton0 - 1)) e.code = static_cast<int>(*code);
        readBool("down", e.down);
        at.onlyKeys({"frame", "keyboard", "down"});
    } else if (kind == "controller") {
        e.kind = InputEventKind::Controller;
        // A string names a d-pad direction and a number a button. The index of the matched word is
        // added to kPadUp, so "left" gives 350 + 2 = 352, while the number 3 gives 333.
        if (at["controller"].value().is_string()) {
            if (auto d = at["controller"].oneOf({"up", "down", "left", "right"}))
                e.code = KeyCode::kPadUp + static_cast<int>(*d);
        } else if (auto n = at["controller"].integer(0, KeyCode::kJoystickButtonCount - 1)) {
            e.code = KeyCode::joystickButton(static_cast<int>(*n));
        }
        readBool("down", e.down);
        at.onlyKeys({"frame", "controller", "down"});
    } else if (kind == "pointer") {
        e.kind = InputEventKind::Pointer;
        if (auto phase = at["pointer"].oneOf({"down", "drag", "up"}))
            e.pointer.phase = std::array{PointerPhase::Down, PointerPhase::Drag, PointerPhase::Up}[*phase];
        // The bounds are those of float, so narrowing the double that was read cannot go out of
        // range.
        readNumber("x", -FLT_MAX, FLT_MAX, "a number", e.pointer.x);
        readNumber("y", -FLT_MAX, FLT_MAX, "a number", e.pointer.y);
        if (auto id = at.find("id"))
            if (auto n = id->integer(0, INT_MAX)) e.pointer.pointerId = static_cast<int>(*n);
        at.onlyKeys({"frame", "pointer", "x", "y", "id"});
    } else if (kind == "click") {
        e.kind = InputEventKind::Click;
        readName("click", e.name);
        at.onlyKeys({"frame", "click"});
    } else if (kind == "focus") {
        e.kind = InputEventKind::Focus;
        readBool("focus", e.down);
        at.onlyKeys({"frame", "focus"});
    } else if (kind == "storefront") {
        // Any text at all: the payload reader is what must cope with it.
        e.kind = InputEventKind::Storefront;
        const json& v = at["storefront"].value();
        // A string is taken without its quotes and escapes, while any other value is turned back
        // into compact JSON text. Both forms end up as plain text in name, and eventJson later
        // writes them as a string.
        e.name = v.is_string() ? v.get<std::string>() : v.dump();
        at.onlyKeys({"frame", "storefront"});
    } else {
        // Pause is the only kind left, as kinds[0] comes from kKindNames. A new name there needs
        // its own branch before this one, or it would be read as a pause.
        e.kind = InputEventKind::Pause;
        readBool("pause", e.down);
        at.onlyKeys({"frame", "pause"});
    }
    if (at.errors().count() != before) return std::nullopt;
    return e;
}

// Shortest text that reads back as the same float; JSON has no inf or NaN.
std::string formatFloat(float v) {
    if (!std::isfinite(v)) return "0";
    std::string s = fmt::format("{}", v);
    // The text is read back as a double and then narrowed, as readNumber does. If that double
    // rounding does not return v, the digits of the exact double value are written instead.
    if (static_cast<float>(std::strtod(s.c_str(), nullptr)) != v) s = fmt::format("{}", static_cast<double>(v));
    return s;
}

std::string quoted(const std::string& s) { return json(s).dump(); }

std::string eventJson(const InputEvent& e) {
    // Doubled braces are the format library's escape for one literal brace. The text ends in a
    // comma, so each case below has to add at least one key before the closing brace.
    std::string out = fmt::format(R"({{"frame": {}, )", e.frame);
    switch (e.kind) {
        case InputEventKind::Button: out += fmt::format(R"("button": {}, "down": {})", quoted(e.name), e.down); break;
        case InputEventKind::Axis:
            out += fmt::format(R"("axis": {}, "value": {})", quoted(e.name), formatFloat(e.value));
            break;
        case InputEventKind::Key: out += fmt::format(R"("key": {}, "down": {})", e.code, e.down); break;
        case InputEventKind::Pointer:
            out += fmt::format(R"("pointer": "{}", "x": {}, "y": {})", phaseName(e.pointer.phase),
                               formatFloat(e.pointer.x), formatFloat(e.pointer.y));
            // An id of 0 is left out; the reader treats the key as optional.
            if (e.pointer.pointerId != 0) out += fmt::format(R"(, "id": {})", e.pointer.pointerId);
            break;
        case InputEventKind::Click: out += fmt::format(R"("click": {})", quoted(e.name)); break;
        case InputEventKind::Focus: out += fmt::format(R"("focus": {})", e.down); break;
        case InputEventKind::Pause: out += fmt::format(R"("pause": {})", e.down); break;
        case InputEventKind::Storefront: out += fmt::format(R"("storefront": {})", quoted(e.name)); break;
        case InputEventKind::Keyboard: out += fmt::format(R"("keyboard": {}, "down": {})", e.code, e.down); break;
        case InputEventKind::Controller:
            if (e.code >= KeyCode::kPadUp)
                out += fmt::format(R"("controller": "{}", "down": {})",
                                   kPadDirectionNames[static_cast<std::size_t>(e.code - KeyCode::kPadUp)], e.down);
            else
                out += fmt::format(R"("controller": {}, "down": {})", e.code - KeyCode::kJoystickButton0, e.down);
            break;
    }
    return out + "}";
}

}  // namespace

InputScriptLoad InputScript::parse(std::string_view text, std::string_view fileName) {
    InputScriptLoad result;
    try {
        auto parsed = parseJsonText(text, std::string(fileName), result.errors);
        if (!parsed) return result;
        // Wraps result.errors, so problems reported through the cursors land in the result that is
        // returned.
        JsonErrors errors(std::string(fileName), result.errors);
        const JsonCursor root(*parsed, errors);
        if (!root.object("an object with \"events\", an array of input events", {"events", "seed"})) return result;
        std::optional<uint64_t> seed;
        // The JSON library stores a non-negative integer as unsigned, so a seed above INT64_MAX,
        // such as 18446744073709551615, keeps its full value. Other values go to the range check.
        if (auto s = root.find("seed")) {
            // Any 64-bit seed: a recording stores the one it ran with.
            if (s->value().is_number_unsigned())
                seed = s->value().get<uint64_t>();
            else if (auto n = s->integer(0, INT64_MAX))
                seed = static_cast<uint64_t>(*n);
        }
        const auto events = root.require("events", "an array of input events");
        if (!events || !events->array("an array of input events")) return result;
        std::vector<InputEvent> list;
        list.reserve(events->value().size());
        // A bad event does not end the loop, so one run reports the problems of all events. The
        // partial list is then thrown away below, because errors is no longer empty.
        for (std::size_t i = 0; i < events->value().size(); ++i)
            if (auto e = readEvent((*events)[i])) list.push_back(std::move(*e));
        if (result.errors.empty()) result.script = InputScript(std::move(list), seed);
    } catch (const std::exception& e) {
        // Exceptions from the JSON code or from allocation become an ordinary error line, which
        // keeps the promise that parsing does not throw.
        result.errors.push_back(fmt::format("{}: cannot read the input script: {}", fileName, e.what()));
    }
    return result;
}

InputScriptLoad InputScript::load(const std::string& path) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        InputScriptLoad result;
        result.errors.push_back(fmt::format("{}: cannot open the file: {}", path, why));
        return result;
    }
    return parse(text, path);
}

std::string InputScript::toJson() const {
    std::string out = "{\n";
    if (seed_) out += fmt::format("  \"seed\": {},\n", *seed_);
    out += "  \"events\": [";
    // The separator goes before each event, with a comma from the second one on, because JSON
    // allows no comma after the last.
    for (std::size_t i = 0; i < events_.size(); ++i) out += (i == 0 ? "\n    " : ",\n    ") + eventJson(events_[i]);
    out += events_.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

bool InputScript::save(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson();
    // Closing flushes the buffer, so a write that fails only then, on a full disk for example,
    // still sets the stream's fail state before the test below.
    if (out) out.close();
    if (!out) {
        if (error) *error = fmt::format("{}: cannot write the file: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
