/*
 * Keeps the table of key and controller codes for each action, and guards it so that actions read
 * at the same time never share a code. Both ways of changing a table, a single bind and a whole
 * text parse, rest on the same two tests: bindable for the code's device and clash for conflicts
 * with other slots. Readers ask the table through code, starts and resolve; resolve translates
 * lists written with the default codes into the current ones. An empty slot holds kNone, which
 * never matches and never clashes.
 */
#include "platform/input/ActionBindings.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace platform {

namespace {

// Indexed by the action's numeric value, so the order must follow the enum. The names are also the
// keys of the text form; renaming one makes fromText reject text written before.
constexpr std::array<std::string_view, kActionCount> kNames{"left", "right", "up",      "down",
                                                            "jump", "pause", "confirm", "back"};

using K = KeyCode;
constexpr int32_t kStart = K::joystickButton(7);
constexpr int32_t kPadB = K::joystickButton(1);

// keyboard primary, keyboard secondary, controller primary, controller secondary
constexpr std::array<std::array<int32_t, kCodesPerAction>, kActionCount> kDefaults{{
    {K::kLeftArrow, K::kA, K::kPadLeft, K::kNone},
    {K::kRightArrow, K::kD, K::kPadRight, K::kNone},
    {K::kUpArrow, K::kW, K::kPadUp, K::kNone},
    {K::kDownArrow, K::kS, K::kPadDown, K::kNone},
    {K::kSpace, K::kNone, K::kJoystickButton0, K::kNone},
    {K::kEscape, K::kNone, kStart, K::kNone},
    {K::kReturn, K::kSpace, K::kJoystickButton0, K::kNone},
    {K::kEscape, K::kNone, kStart, kPadB},
}};

constexpr std::size_t index(Action a) { return static_cast<std::size_t>(a); }
// Keyboard slots take columns 0 and 1, controller slots 2 and 3: controller slot 1 is 2 + 1 = 3.
// The slot is not checked here.
constexpr std::size_t column(BindingDevice d, int slot) {
    return (d == BindingDevice::Keyboard ? 0 : kSlotsPerDevice) + static_cast<std::size_t>(slot);
}

// Relies on the four directions coming first in the enum, with Down last among them.
bool isDirection(Action a) { return a <= Action::Down; }
bool readInPlay(Action a) { return isDirection(a) || a == Action::Jump || a == Action::Pause; }
bool readInMenus(Action a) { return isDirection(a) || a == Action::Confirm || a == Action::Back; }

// Returns a view into the same text, so it is valid only as long as the caller's text. Newlines
// are not trimmed.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Makes untrusted text fit for an error message: control characters become '?', and anything past
// 40 bytes is cut and marked with dots.
std::string quoted(std::string_view s) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (char c : s.substr(0, kShown)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    out += s.size() > kShown ? "...\"" : "\"";
    return out;
}

}  // namespace

std::string_view actionName(Action action) { return kNames[index(action)]; }

std::optional<Action> actionNamed(std::string_view name) {
    for (Action a : kAllActions)
        if (kNames[index(a)] == name) return a;
    return std::nullopt;
}

// Whatever is not a controller code counts as keyboard, even an invalid one; bindable is the check
// for validity.
BindingDevice deviceOf(int32_t code) {
    return KeyCode::controller(code) ? BindingDevice::Controller : BindingDevice::Keyboard;
}

// Refuses kNone although a slot may hold it, so bind cannot empty a slot and fromText has to let
// kNone through itself.
bool bindable(BindingDevice device, int32_t code) {
    if (!KeyCode::valid(code) || code == KeyCode::kNone) return false;
    if (device == BindingDevice::Controller) return KeyCode::controller(code);
    // The keyboard's codes: everything below the controller's, and nothing it numbers above them.
    return code < KeyCode::kJoystickButton0;
}

// Two actions conflict when play reads both or menus read both. Jump and Confirm share no such
// context, so Space may serve both by default, and Escape likewise serves Pause and Back. Pause
// and Confirm are kept apart as an extra pair.
bool readTogether(Action a, Action b) {
    if ((readInPlay(a) && readInPlay(b)) || (readInMenus(a) && readInMenus(b))) return true;
    const auto pair = [&](Action x, Action y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(Action::Pause, Action::Confirm);
}

ActionBindings::ActionBindings() : codes_(kDefaults) {}

const ActionBindings& ActionBindings::defaults() {
    static const ActionBindings table;
    return table;
}

// Unchecked access for writing; bind tests the slot range before calling it.
int32_t& ActionBindings::at(const BindingSlot& s) { return codes_[index(s.action)][column(s.device, s.slot)]; }

int32_t ActionBindings::code(const BindingSlot& s) const {
    if (s.slot < 0 || s.slot >= kSlotsPerDevice) return KeyCode::kNone;
    return codes_[index(s.action)][column(s.device, s.slot)];
}

// Empty slots hold kNone, so without this test kNone would appear to start any action with a free
// slot.
bool ActionBindings::starts(Action action, int32_t code) const {
    if (code == KeyCode::kNone) return false;
    const auto c = codes(action);
    return std::find(c.begin(), c.end(), code) != c.end();
}

// Returns the first slot, in action order, that already holds the code and would be read along
// with this one. With the defaults, asking for A on Jump finds Left's second keyboard slot. The
// slot itself is skipped, so binding a code where it already sits succeeds, but the same action's
// other slots count.
std::optional<BindingSlot> ActionBindings::clash(const BindingSlot& at, int32_t code) const {
    if (code == KeyCode::kNone) return std::nullopt;
    for (Action other : kAllActions) {
        if (other != at.action && !readTogether(at.action, other)) continue;
        for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Controller})
            for (int slot = 0; slot < kSlotsPerDevice; ++slot) {
                const BindingSlot s{other, d, slot};
                if (s != at && this->code(s) == code) return s;
            }
    }
    return std::nullopt;
}

// An empty result has two meanings, told apart only by refused: false means bound, true means a
// bad slot or a code the device cannot have. A returned slot is the one in the way. The table
// changes only on success.
std::optional<BindingSlot> ActionBindings::bind(const BindingSlot& s, int32_t code, bool* refused) {
    if (refused) *refused = false;
    if (s.slot < 0 || s.slot >= kSlotsPerDevice || !bindable(s.device, code)) {
        if (refused) *refused = true;
        return std::nullopt;
    }
    if (auto other = clash(s, code)) {
        if (refused) *refused = true;
        return other;
    }
    at(s) = code;
    return std::nullopt;
}

// Treats a listed code that is one of readAs's defaults as standing for the action, and puts all
// its current codes in its place; other codes pass unchanged. With Jump moved from Space to J, a
// listed Space yields J and the controller button. Returns how many codes were written.
std::size_t ActionBindings::resolve(std::span<const int32_t> listed, Action readAs, std::span<int32_t> out) const {
    std::size_t n = 0;
    // Drops duplicates, since two listed defaults expand to the same codes, and silently drops
    // what no longer fits in out.
    const auto add = [&](int32_t code) {
        if (code == KeyCode::kNone || n >= out.size()) return;
        if (std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), code) != out.begin() + static_cast<std::ptrdiff_t>(n)) return;
        out[n++] = code;
    };
    const auto& byDefault = kDefaults[index(readAs)];
    for (int32_t code : listed) {
        // Default rows contain kNone too; without the first test an empty listed code would match
        // one and expand.
        if (code != KeyCode::kNone && std::find(byDefault.begin(), byDefault.end(), code) != byDefault.end())
            for (int32_t now : codes(readAs)) add(now);
        else
            add(code);
    }
    return n;
}

// Writes each action as name=a,b,c,d in column order, joined by ';'. Empty slots are written as
// kNone's number, so there are always four codes for fromText to read.
std::string ActionBindings::toText() const {
    std::string out;
    for (Action a : kAllActions) {
        if (!out.empty()) out += ';';
        out += actionName(a);
        out += '=';
        for (std::size_t i = 0; i < kCodesPerAction; ++i) {
            if (i) out += ',';
            out += std::to_string(codes_[index(a)][i]);
        }
    }
    return out;
}

// Parses into a local table and returns it only if every check passes; otherwise the result holds
// a message. The table starts from the defaults, but an action left out is an error, so no default
// slips in unnoticed.
BindingsParse ActionBindings::fromText(std::string_view text) {
    constexpr std::size_t kMaxText = 4096;
    if (text.size() > kMaxText) return {std::nullopt, "longer than " + std::to_string(kMaxText) + " bytes"};
    ActionBindings table;
    std::array<bool, kActionCount> seen{};
    std::size_t start = 0;
    // The last entry sets start to size + 1, which ends the loop. One trailing ';' leaves an empty
    // entry at the very end, which is accepted; an empty entry elsewhere is an error.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view entry = trim(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) {
            if (end == text.size()) break;
            return {std::nullopt, "an empty entry"};
        }
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) return {std::nullopt, "the entry " + quoted(entry) + " has no '='"};
        const std::string_view name = trim(entry.substr(0, eq));
        const auto action = actionNamed(name);
        if (!action) return {std::nullopt, "unknown action " + quoted(name)};
        if (seen[index(*action)]) return {std::nullopt, "the action " + std::string(name) + " appears twice"};
        seen[index(*action)] = true;
        std::string_view rest = entry.substr(eq + 1);
        for (std::size_t i = 0; i < kCodesPerAction; ++i) {
            // The last field takes all that remains, so a fifth code leaves "4,5" as one field and
            // fails the number check below.
            const std::size_t comma = i + 1 < kCodesPerAction ? rest.find(',') : rest.size();
            if (comma == std::string_view::npos)
                return {std::nullopt, "the action " + std::string(name) + " needs 4 codes"};
            const std::string_view field = trim(rest.substr(0, comma));
            rest = comma < rest.size() ? rest.substr(comma + 1) : std::string_view{};
            int32_t code = 0;
            // The end pointer must reach the end of the field, or "12x" would pass as 12; a number
            // too large for int32_t is reported through ec.
            const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), code);
            if (field.empty() || ec != std::errc{} || ptr != field.data() + field.size())
                return {std::nullopt, "the action " + std::string(name) + " has the code " + quoted(field) +
                                          ", not a whole number"};
            const BindingDevice device = i < static_cast<std::size_t>(kSlotsPerDevice) ? BindingDevice::Keyboard
                                                                                       : BindingDevice::Controller;
            if (code != KeyCode::kNone && !bindable(device, code))
                return {std::nullopt, "the action " + std::string(name) + " has the code " + std::to_string(code) +
                                          ", which no " +
                                          (device == BindingDevice::Keyboard ? "key" : "controller button") + " has"};
            table.codes_[index(*action)][i] = code;
        }
    }
    // Every action must keep at least one code per device, or it could not be reached from that
    // device.
    for (Action a : kAllActions) {
        if (!seen[index(a)]) return {std::nullopt, "the action " + std::string(actionName(a)) + " is missing"};
        const auto& c = table.codes_[index(a)];
        if (c[0] == KeyCode::kNone && c[1] == KeyCode::kNone)
            return {std::nullopt, "the action " + std::string(actionName(a)) + " has no key"};
        if (c[2] == KeyCode::kNone && c[3] == KeyCode::kNone)
            return {std::nullopt, "the action " + std::string(actionName(a)) + " has no controller button"};
    }
    // Clashes are checked only once the table is complete, because until then the unread actions
    // still hold their default codes and could give false conflicts.
    for (Action a : kAllActions)
        for (BindingDevice d : {BindingDevice::Keyboard, BindingDevice::Controller})
            for (int slot = 0; slot < kSlotsPerDevice; ++slot) {
                const BindingSlot s{a, d, slot};
                if (auto other = table.clash(s, table.code(s)))
                    return {std::nullopt, "the code " + std::to_string(table.code(s)) + " is bound to both " +
                                              std::string(actionName(a)) + " and " +
                                              std::string(actionName(other->action))};
            }
    return {table, {}};
}

}  // namespace platform
