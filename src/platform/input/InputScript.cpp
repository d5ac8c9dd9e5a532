/*
 * Turns JSON text into a list of input events sorted by frame, and writes such a list back as
 * JSON. Loading passes the file's text to parse, which hands each array element to an EventReader;
 * problems are gathered as messages, and a script is returned only when there are none. The writer
 * uses the same member names as the reader and leaves out what the reader fills in by default.
 * Applying an event makes the one matching write to the input table.
 */
#include "platform/input/InputScript.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/reflect/JsonValue.hpp"

#include <fmt/format.h>

#include <algorithm>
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

// Fields are shared between kinds: name also carries the clicked object's path or the storefront
// text, and down also carries the focused or paused value.
void InputEvent::apply(Input& input) const {
    switch (kind) {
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
    // The sort must be stable: a tap stored as down then up on frame 5 would turn into a held
    // button if the two were swapped. Events may therefore stand in any frame order in the file,
    // but those of one frame apply in file order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

namespace {

// Used to find an event's kind, while kKindList is the same set as message text; change both
// together. A name added here also needs a branch in read, whose final else takes whatever is left
// as a pause.
constexpr const char* kKindNames[] = {"button", "axis", "key", "pointer", "click", "focus", "pause", "storefront"};
constexpr const char* kKindList = R"("button", "axis", "key", "pointer", "click", "focus", "pause", "storefront")";

// Serves both reading and writing, so the two directions cannot disagree on the spelling.
const char* phaseName(PointerPhase p) {
    switch (p) {
        case PointerPhase::Down: return "down";
        case PointerPhase::Drag: return "drag";
        case PointerPhase::Up: return "up";
    }
    return "down";
}


// Checks one event at a time and reports into the caller's list. It holds only a view of the file
// name and a reference to that list, so both must outlive it.
class EventReader {
public:
    EventReader(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    // Builds lines such as "run.json: /events/3/frame: missing ...", with the path as a JSON
    // pointer; an empty path stands for the document itself.
    void fail(const std::string& path, std::string_view what) {
        errors_.push_back(fmt::format("{}: {}: {}", file_, path.empty() ? "top level" : path, what));
    }

    std::optional<InputEvent> read(const json& j, const std::string& path) {
        if (!j.is_object()) {
            fail(path, fmt::format("expected an object with \"frame\" and one of {}", kKindList));
            return std::nullopt;
        }
        // The read helpers return nothing on failure, so growth of the error list is how a bad
        // member is noticed at the end. The list may already hold errors of earlier events, hence
        // a comparison with the old size and not with zero.
        std::size_t before = errors_.size();
        InputEvent e;
        readFrame(j, path, e);

        std::vector<const char*> kinds;
        for (const char* k : kKindNames)
            if (j.contains(k)) kinds.push_back(k);
        // Without a single clear kind the other members cannot be judged, so reading stops here; a
        // bad frame has been reported by then.
        if (kinds.empty()) {
            fail(path, fmt::format("expected one of {}", kKindList));
            return std::nullopt;
        }
        if (kinds.size() > 1) {
            fail(path, fmt::format("expected exactly one of {}, found \"{}\" and \"{}\"", kKindList, kinds[0],
                                   kinds[1]));
            return std::nullopt;
        }
        std::string_view kind = kinds[0];
        if (kind == "button") {
            e.kind = InputEventKind::Button;
            readName(j, path, "button", e.name);
            readBool(j, path, "down", "button", e.down);
            onlyMembers(j, path, "button", {"frame", "button", "down"});
        } else if (kind == "axis") {
            e.kind = InputEventKind::Axis;
            readName(j, path, "axis", e.name);
            // Out of range is an error here, unlike in setAxis, which clamps: a value of 1.5 is
            // refused.
            readNumber(j, path, "value", "axis", -1.0, 1.0, "a number from -1 to 1", e.value);
            onlyMembers(j, path, "axis", {"frame", "axis", "value"});
        } else if (kind == "key") {
            e.kind = InputEventKind::Key;
            // The upper bound is the last index of the table's key array.
            readInt(j, path, "key", "key", 0, KeyCode::kLimit - 1, e.code);
            readBool(j, path, "down", "key", e.down);
            onlyMembers(j, path, "key", {"frame", "key", "down"});
        } else if (kind == "pointer") {
            e.kind = InputEventKind::Pointer;
            readPhase(j, path, e.pointer.phase);
            // The limits are those of float, so 1e39, a valid double, is refused instead of
            // overflowing in the conversion.
            readNumber(j, path, "x", "pointer", -FLT_MAX, FLT_MAX, "a number", e.pointer.x);
            readNumber(j, path, "y", "pointer", -FLT_MAX, FLT_MAX, "a number", e.pointer.y);
            // Optional: without it pointerId stays 0, the value used for the mouse.
            if (j.contains("id")) readInt(j, path, "id", "pointer", 0, INT_MAX, e.pointer.pointerId);
            onlyMembers(j, path, "pointer", {"frame", "pointer", "x", "y", "id"});
        } else if (kind == "click") {
            e.kind = InputEventKind::Click;
            readName(j, path, "click", e.name);
            onlyMembers(j, path, "click", {"frame", "click"});
        } else if (kind == "focus") {
            e.kind = InputEventKind::Focus;
            readBool(j, path, "focus", "focus", e.down);
            onlyMembers(j, path, "focus", {"frame", "focus"});
        } else if (kind == "storefront") {
            // Any text at all: the payload reader is what must cope with it.
            e.kind = InputEventKind::Storefront;
            const json& v = *j.find("storefront");
            // A payload written as plain JSON is kept as its compact text, so the number 5 becomes
            // "5" and an object becomes its serialized form. Writing the script again stores that
            // text as a string, which reads back the same.
            e.name = v.is_string() ? v.get<std::string>() : v.dump();
            onlyMembers(j, path, "storefront", {"frame", "storefront"});
        } else {
            e.kind = InputEventKind::Pause;
            readBool(j, path, "pause", "pause", e.down);
            onlyMembers(j, path, "pause", {"frame", "pause"});
        }
        if (errors_.size() != before) return std::nullopt;
        return e;
    }

private:
    void readFrame(const json& j, const std::string& path, InputEvent& e) {
        auto it = j.find("frame");
        if (it == j.end()) {
            fail(path, "missing \"frame\" (a whole number >= 0)");
            return;
        }
        // Unsigned values are compared as uint64_t first, because one above INT64_MAX would come
        // out negative as int64_t. A number with a fraction part, even 5.0, is not an integer to
        // the JSON library and is refused.
        bool ok = it->is_number_integer() &&
                  (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(INT64_MAX) : it->get<int64_t>() >= 0);
        if (!ok) {
            fail(path + "/frame", fmt::format("expected a whole number >= 0, found {}", jsonPreview(*it)));
            return;
        }
        e.frame = it->get<int64_t>();
    }

    // Returns a pointer into j, valid as long as j is, or null once the missing member has been
    // reported; callers just return on null.
    const json* member(const json& j, const std::string& path, const char* key, const char* kind,
                       const char* expected) {
        auto it = j.find(key);
        if (it == j.end()) {
            fail(path, fmt::format("missing \"{}\" ({}) in a {} event", key, expected, kind));
            return nullptr;
        }
        return &*it;
    }

    void wrongType(const std::string& path, const char* key, const char* expected, const json& v) {
        fail(jsonPointerAppend(path, key), fmt::format("expected {}, found {}", expected, jsonPreview(v)));
    }

    void readName(const json& j, const std::string& path, const char* key, std::string& out) {
        const char* expected = "a non-empty string";
        auto it = j.find(key);  // present: it named the kind
        // An empty name counts as a wrong value and leaves out untouched.
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) return wrongType(path, key, expected, *it);
        out = it->get<std::string>();
    }

    void readBool(const json& j, const std::string& path, const char* key, const char* kind, bool& out) {
        const json* v = member(j, path, key, kind, "true or false");
        if (!v) return;
        if (!v->is_boolean()) return wrongType(path, key, "true or false", *v);
        out = v->get<bool>();
    }

    void readNumber(const json& j, const std::string& path, const char* key, const char* kind, double lo, double hi,
                    const char* expected, float& out) {
        const json* v = member(j, path, key, kind, expected);
        if (!v) return;
        if (!v->is_number()) return wrongType(path, key, expected, *v);
        double d = v->get<double>();
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // would be refused too.
        if (!(d >= lo && d <= hi)) return wrongType(path, key, expected, *v);
        out = static_cast<float>(d);
    }

    void readInt(const json& j, const std::string& path, const char* key, const char* kind, int64_t lo, int64_t hi,
                 int& out) {
        std::string expected = fmt::format("a whole number from {} to {}", lo, hi);
        const json* v = member(j, path, key, kind, expected.c_str());
        if (!v) return;
        // The unsigned check comes before any conversion to int64_t, where 18446744073709551615
        // would turn into -1. Once past it, the value fits and both bounds can be compared as
        // signed.
        bool ok = v->is_number_integer() && !(v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(hi)) &&
                  v->get<int64_t>() >= lo && v->get<int64_t>() <= hi;
        if (!ok) return wrongType(path, key, expected.c_str(), *v);
        // Cannot lose bits as long as callers pass bounds that fit an int, as both ranges used
        // above do.
        out = static_cast<int>(v->get<int64_t>());
    }

    void readPhase(const json& j, const std::string& path, PointerPhase& out) {
        const json& v = *j.find("pointer");
        for (PointerPhase p : {PointerPhase::Down, PointerPhase::Drag, PointerPhase::Up}) {
            if (v.is_string() && v.get_ref<const std::string&>() == phaseName(p)) {
                out = p;
                return;
            }
        }
        wrongType(path, "pointer", R"("down", "drag" or "up")", v);
    }

    // Each stray member gets its own error, so a misspelt optional "id" is reported and not
    // silently taken as 0.
    void onlyMembers(const json& j, const std::string& path, const char* kind,
                     std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : j.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            fail(jsonPointerAppend(path, key), fmt::format("unknown member of a {} event (expected {})", kind, list));
        }
    }

    std::string_view file_;
    std::vector<std::string>& errors_;
};

// Shortest text that reads back as the same float; JSON has no inf or NaN.
std::string formatFloat(float v) {
    if (!std::isfinite(v)) return "0";
    std::string s = fmt::format("{}", v);
    // The text is read as a double and then narrowed, and those two roundings can miss v in rare
    // cases. The digits of v widened to double are the fallback: they give that double exactly,
    // and narrowing it returns v.
    if (static_cast<float>(std::strtod(s.c_str(), nullptr)) != v) s = fmt::format("{}", static_cast<double>(v));
    return s;
}

// Adds the surrounding quotes and escapes quotes, backslashes and control characters, so names can
// go straight into the format strings below.
std::string quoted(const std::string& s) { return json(s).dump(); }

// Gives one event as a single-line object with "frame" first. Bools print as true and false, which
// is already valid JSON.
std::string eventJson(const InputEvent& e) {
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
            // Left out for 0, which is what the reader assumes when the member is missing.
            if (e.pointer.pointerId != 0) out += fmt::format(R"(, "id": {})", e.pointer.pointerId);
            break;
        case InputEventKind::Click: out += fmt::format(R"("click": {})", quoted(e.name)); break;
        case InputEventKind::Focus: out += fmt::format(R"("focus": {})", e.down); break;
        case InputEventKind::Pause: out += fmt::format(R"("pause": {})", e.down); break;
        case InputEventKind::Storefront: out += fmt::format(R"("storefront": {})", quoted(e.name)); break;
    }
    return out + "}";
}

}  // namespace

// Bad members and bad events do not stop the pass, so one load can report problems in several
// events. The script is filled in only if the list ends up empty; otherwise the events that did
// read well are dropped with the rest.
InputScriptLoad InputScript::parse(std::string_view text, std::string_view fileName) {
    InputScriptLoad result;
    try {
        auto parsed = parseJsonText(text, std::string(fileName), result.errors);
        if (!parsed) return result;
        const json& root = *parsed;
        EventReader reader(fileName, result.errors);
        if (!root.is_object()) {
            reader.fail("", "expected an object with \"events\", an array of input events");
            return result;
        }
        std::optional<uint64_t> seed;
        for (const auto& [key, value] : root.items()) {
            if (key == "events") continue;
            if (key == "seed") {
                // The unsigned branch covers the whole uint64_t range, including values too large
                // for int64_t; the signed one accepts only 0 and above, so -3 is an error.
                if (value.is_number_unsigned())
                    seed = value.get<uint64_t>();
                else if (value.is_number_integer() && value.get<int64_t>() >= 0)
                    seed = static_cast<uint64_t>(value.get<int64_t>());
                else
                    reader.fail("/seed", fmt::format("expected a whole number >= 0, found {}", jsonPreview(value)));
                continue;
            }
            reader.fail(jsonPointerAppend("", key), "unknown member (expected \"events\" and optionally \"seed\")");
        }
        auto events = root.find("events");
        if (events == root.end()) {
            reader.fail("", "missing \"events\", an array of input events");
            return result;
        }
        if (!events->is_array()) {
            reader.fail("/events", fmt::format("expected an array of input events, found {}", events->type_name()));
            return result;
        }
        std::vector<InputEvent> list;
        list.reserve(events->size());
        for (std::size_t i = 0; i < events->size(); ++i) {
            // The index in the path is the position in the file, not the position after sorting by
            // frame.
            if (auto e = reader.read((*events)[i], fmt::format("/events/{}", i))) list.push_back(std::move(*e));
        }
        // The constructor does the sorting, so list may still be in file order here.
        if (result.errors.empty()) result.script = InputScript(std::move(list), seed);
    } catch (const std::exception& e) {
        // Turns exceptions from the JSON library or from allocation into an ordinary error entry,
        // so callers have one place to look.
        result.errors.push_back(fmt::format("{}: cannot read the input script: {}", fileName, e.what()));
    }
    return result;
}

// Uses the path as the file name in messages, whether opening or parsing fails.
InputScriptLoad InputScript::load(const std::string& path) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        InputScriptLoad result;
        result.errors.push_back(fmt::format("{}: cannot open the file: {}", path, why));
        return result;
    }
    return parse(text, path);
}

// Writes one event per line in sorted order. Without events the array closes on the same line as
// "[]", and without a seed that member is absent, which parse accepts.
std::string InputScript::toJson() const {
    std::string out = "{\n";
    if (seed_) out += fmt::format("  \"seed\": {},\n", *seed_);
    out += "  \"events\": [";
    for (std::size_t i = 0; i < events_.size(); ++i) out += (i == 0 ? "\n    " : ",\n    ") + eventJson(events_[i]);
    // Only a non-empty list needs the line break before the bracket, since each event is preceded,
    // not followed, by one.
    out += events_.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

bool InputScript::save(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << toJson();
    // Closing flushes the buffer, so a write that fails only at that point, such as on a full
    // disk, still sets the stream's fail state before the check below.
    if (out) out.close();
    if (!out) {
        // The message is optional, but the false result is given either way. The old content is
        // already gone by then, because opening truncates the file.
        if (error) *error = fmt::format("{}: cannot write the file: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace platform
