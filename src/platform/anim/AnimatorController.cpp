/*
 * Reads an animation controller from JSON and checks it as a whole before anyone can play it.
 * load() vets the name and reads the file, fromJson() hands the document to a ControllerReader,
 * and the reader fills the controller while gathering messages. Parameters and states are read
 * before the default state and transitions, which refer to them by name and are stored as indexes.
 * Reading goes on after a mistake so that one run reports as many as possible, but a single one
 * makes the result null.
 */
#include "platform/anim/AnimatorController.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/reflect/JsonValue.hpp"
#include "platform/ui/SpriteName.hpp"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace platform {
namespace {
using nlohmann::json;

// Indexed by the value of AnimatorParameterKind in both directions: the reader casts a position
// here to the enum, and parameterKindName() looks a kind up. The order must match the enum's.
constexpr std::string_view kKinds[] = {"Bool", "Trigger", "Int", "Float"};

// Reads one controller file, collecting every problem with its JSON path.
class ControllerReader {
public:
    // Keeps references to out and errors, so both must outlive the reader. An empty root turns off
    // the check of picture names.
    ControllerReader(AnimatorController& out, std::string root, std::vector<std::string>& errors)
        : out_(out), root_(std::move(root)), errors_(errors) {}

    // The order matters: the default state needs the list of states, and transitions need both
    // states and parameters. Read earlier, every name in them would be reported as unknown.
    void read(const json& j) {
        if (!j.is_object()) return error("", "expected an object with parameters, states and transitions");
        checkKeys(j, "", {"parameters", "states", "defaultState", "transitions"});
        readParameters(j);
        readStates(j);
        readDefaultState(j);
        readTransitions(j);
    }
    // Counts this reader's own errors; the caller's list may already hold messages from elsewhere.
    bool ok() const { return count_ == 0; }

private:
    // The pointer leads to the faulty value, as in /states/0/fps; an empty one means the whole
    // document and is printed as "/".
    void error(const std::string& pointer, std::string_view what) {
        ++count_;
        errors_.push_back(fmt::format("{}: {}: {}", out_.file, pointer.empty() ? "/" : pointer, what));
    }
    static std::string at(const std::string& base, std::string_view seg) { return jsonPointerAppend(base, seg); }
    static std::string at(const std::string& base, std::size_t i) { return jsonPointerAppend(base, std::to_string(i)); }

    // An unknown key is an error and not ignored, so a misspelt "lop" is reported instead of
    // silently leaving the default for "loop". The callers have already made sure that j is an
    // object.
    void checkKeys(const json& j, const std::string& p, std::initializer_list<std::string_view> known) {
        for (auto& [key, value] : j.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) {
                std::string list;
                for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                error(at(p, key), fmt::format("unknown key '{}' (expected {})", key, list));
            }
        }
    }

    std::string parameterList() const {
        std::string s;
        for (const auto& prm : out_.parameters) s += (s.empty() ? "" : ", ") + prm.name;
        return s.empty() ? "none" : s;
    }
    std::string stateList() const {
        std::string s;
        for (const auto& st : out_.states) s += (s.empty() ? "" : ", ") + st.name;
        return s.empty() ? "none" : s;
    }

    // Leaving out the list is allowed; such a controller can only move on by exit times.
    void readParameters(const json& j) {
        if (!j.contains("parameters")) return;
        const json& list = j["parameters"];
        if (!list.is_array()) return error("/parameters", "expected an array of parameters");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = at("/parameters", i);
            const json& e = list[i];
            // Presence is tested before each access because operator[] on a const json must not be
            // given a missing key.
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("kind")) {
                error(p, R"(expected {"name": NAME, "kind": "Bool" | "Trigger" | "Int" | "Float", "default": VALUE})");
                continue;
            }
            checkKeys(e, p, {"name", "kind", "default"});
            AnimatorParameterDef def;
            def.name = e["name"].get<std::string>();
            if (def.name.empty()) error(at(p, "name"), "a parameter needs a name");
            // The repeated or unnamed parameter is still added below. The error already rules out
            // the result, and reading simply continues.
            if (out_.parameterIndex(def.name) >= 0) error(at(p, "name"), fmt::format("parameter '{}' is declared twice", def.name));
            int kind = -1;
            // The match is exact, so "bool" or a non-string leaves kind at -1. That parameter is
            // dropped, and conditions that name it are then reported as unknown too.
            for (int k = 0; k < 4; ++k)
                if (e["kind"].is_string() && e["kind"].get<std::string>() == kKinds[k]) kind = k;
            if (kind < 0) {
                error(at(p, "kind"), fmt::format("expected one of Bool, Trigger, Int, Float, got {}", jsonPreview(e["kind"])));
                continue;
            }
            def.kind = static_cast<AnimatorParameterKind>(kind);
            if (e.contains("default")) def.defaultValue = readValue(e["default"], def.kind, at(p, "default"));
            out_.parameters.push_back(std::move(def));
        }
    }

    // A value compared with or given to a parameter of this kind.
    double readValue(const json& v, AnimatorParameterKind kind, const std::string& p) {
        // Values of every kind become a double, bools as 0 or 1, so the Animator can compare them
        // all alike. The 0 returned after an error only lets reading continue; it never reaches a
        // finished controller.
        switch (kind) {
            case AnimatorParameterKind::Bool:
            case AnimatorParameterKind::Trigger:
                // No conversion is made: the number 1 is refused for a Bool or Trigger.
                if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
                error(p, fmt::format("expected true or false for a {}, got {}", parameterKindName(kind), jsonPreview(v)));
                return 0;
            case AnimatorParameterKind::Int:
                if (const auto i = jsonInt32(v)) return static_cast<double>(*i);
                error(p, fmt::format("expected a 32-bit integer for an Int parameter, got {}", jsonPreview(v)));
                return 0;
            case AnimatorParameterKind::Float:
                // Parameters are floats at run time: a value past float's range could never match.
                if (const auto d = jsonDouble(v, FLT_MAX)) return *d;
                error(p, fmt::format("expected a finite number for a Float parameter, got {}", jsonPreview(v)));
                return 0;
        }
        return 0;
    }

    void readStates(const json& j) {
        // At least one state is required, since playback always begins in one.
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return error("/states", "expected a non-empty array of states");
        const json& list = j["states"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = at("/states", i);
            const json& e = list[i];
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
                error(p, R"(expected {"name": NAME, "frames": [PICTURE, ...], "fps": NUMBER, "loop": BOOL})");
                continue;
            }
            checkKeys(e, p, {"name", "frames", "fps", "loop"});
            AnimationStateDef def;
            def.name = e["name"].get<std::string>();
            // "Any" is reserved: as the "from" of a transition it stands for every state, so a
            // state of that name could not be told apart there.
            if (def.name.empty() || def.name == "Any")
                error(at(p, "name"), fmt::format("'{}' cannot name a state", def.name));
            if (out_.stateIndex(def.name) >= 0) error(at(p, "name"), fmt::format("state '{}' is declared twice", def.name));
            readFrames(e, p, def);
            if (e.contains("fps")) {
                const auto fps = jsonFloat(e["fps"], kMaxFps);
                // Zero is refused because the frame is the floor of time times fps, which would
                // then stay at 0 and never show the later frames.
                if (!fps || !(*fps > 0))
                    error(at(p, "fps"), fmt::format("expected a number of frames per second above 0, up to {}, got {}",
                                                    kMaxFps, jsonPreview(e["fps"])));
                else
                    def.fps = *fps;
            }
            if (e.contains("loop")) {
                if (!e["loop"].is_boolean()) error(at(p, "loop"), "expected true or false");
                else def.loop = e["loop"].get<bool>();
            }
            out_.states.push_back(std::move(def));
        }
    }

    // Together with the error count this ensures that a controller which passes has at least one
    // picture in each state. Animator relies on that when it reads frame 0 on entering a state and
    // divides by the frame count when looping.
    void readFrames(const json& e, const std::string& p, AnimationStateDef& def) {
        const std::string fp = at(p, "frames");
        if (!e.contains("frames") || !e["frames"].is_array() || e["frames"].empty())
            return error(fp, "expected a non-empty array of picture names");
        const json& frames = e["frames"];
        for (std::size_t f = 0; f < frames.size(); ++f) {
            if (!frames[f].is_string()) {
                error(at(fp, f), "expected a picture name (string)");
                continue;
            }
            const std::string name = frames[f].get<std::string>();
            // checkSpriteName answers with an empty string when it finds no problem.
            if (!root_.empty())
                if (const std::string problem = checkSpriteName(root_, name); !problem.empty()) error(at(fp, f), problem);
            def.frames.push_back(name);
        }
    }

    void readDefaultState(const json& j) {
        // Without the key the controller keeps the default state it was constructed with.
        if (!j.contains("defaultState")) return;
        if (!j["defaultState"].is_string()) return error("/defaultState", "expected a state name");
        const std::string name = j["defaultState"].get<std::string>();
        const int i = out_.stateIndex(name);
        if (i < 0) return error("/defaultState", fmt::format("unknown state '{}' (states: {})", name, stateList()));
        out_.defaultState = i;
    }

    // Returns a state's index, kAnyState where that is allowed, or -2 after an error. The -2 has
    // to differ from kAnyState, because readTransitions() uses it to drop the entry.
    int stateRef(const json& e, const std::string& p, std::string_view key, bool allowAny) {
        const std::string kp = at(p, key);
        if (!e.contains(key) || !e[key].is_string()) {
            error(kp, allowAny ? "expected a state name or \"Any\"" : "expected a state name");
            return -2;
        }
        const std::string name = e[key].get<std::string>();
        if (allowAny && name == "Any") return AnimatorTransitionDef::kAnyState;
        const int i = out_.stateIndex(name);
        if (i < 0) error(kp, fmt::format("unknown state '{}' (states: {})", name, stateList()));
        return i < 0 ? -2 : i;
    }

    // Entries keep their file order, which is also their priority: within a pass, Animator::step()
    // takes the first one that is open.
    void readTransitions(const json& j) {
        if (!j.contains("transitions")) return;
        const json& list = j["transitions"];
        if (!list.is_array()) return error("/transitions", "expected an array of transitions");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = at("/transitions", i);
            const json& e = list[i];
            if (!e.is_object()) {
                error(p, R"(expected {"from": STATE or "Any", "to": STATE, "conditions": [...], "hasExitTime": BOOL})");
                continue;
            }
            checkKeys(e, p, {"from", "to", "conditions", "hasExitTime", "exitTime"});
            AnimatorTransitionDef def;
            def.from = stateRef(e, p, "from", true);
            def.to = stateRef(e, p, "to", false);
            if (e.contains("hasExitTime")) {
                if (!e["hasExitTime"].is_boolean()) error(at(p, "hasExitTime"), "expected true or false");
                else def.hasExitTime = e["hasExitTime"].get<bool>();
            }
            if (e.contains("exitTime")) {
                // Measured in state lengths, not seconds: 0.5 is halfway through the frames and 2
                // is after two full rounds. It is stored even without hasExitTime, but the
                // Animator looks at it only when that flag is set.
                const auto exitTime = jsonFloat(e["exitTime"]);
                if (!exitTime || *exitTime < 0)
                    error(at(p, "exitTime"), fmt::format("expected a number of state lengths, from 0 to {}", kMaxDesignerNumber));
                else
                    def.exitTime = *exitTime;
            }
            // Has to follow hasExitTime, which decides whether an empty list of conditions is
            // acceptable.
            readConditions(e, p, def);
            // Covers only a missing "conditions" key. When the key is there, readConditions() has
            // already reported an empty or unusable list, and a second message would repeat it.
            if (def.conditions.empty() && !def.hasExitTime && !e.contains("conditions"))
                error(p, "a transition needs conditions, \"hasExitTime\": true, or both");
            // Checked last, so that mistakes in the conditions are reported even when "from" or
            // "to" is wrong.
            if (def.from != -2 && def.to != -2) out_.transitions.push_back(std::move(def));
        }
    }

    // Turns each entry into a parameter index, a mode and a value. With "speed" as the second
    // parameter, a Float, {"parameter": "speed", "greater": 0.5} becomes index 1, Greater, 0.5. A
    // bad entry is reported and reading goes on with the next.
    void readConditions(const json& e, const std::string& p, AnimatorTransitionDef& def) {
        if (!e.contains("conditions")) return;
        const std::string cp = at(p, "conditions");
        const json& list = e["conditions"];
        if (!list.is_array()) return error(cp, "expected an array of conditions");
        if (list.empty() && !def.hasExitTime) error(cp, "a transition without conditions needs \"hasExitTime\": true");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string q = at(cp, i);
            const json& c = list[i];
            if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
                error(q, R"(expected {"parameter": NAME} (a trigger) or {"parameter": NAME, "equals": VALUE} (or greater, less, notEqual))");
                continue;
            }
            checkKeys(c, q, {"parameter", "equals", "notEqual", "greater", "less"});
            const std::string name = c["parameter"].get<std::string>();
            const int index = out_.parameterIndex(name);
            if (index < 0) {
                error(at(q, "parameter"), fmt::format("unknown parameter '{}' (parameters: {})", name, parameterList()));
                continue;
            }
            const AnimatorParameterKind kind = out_.parameters[static_cast<std::size_t>(index)].kind;
            TransitionCondition cond;
            cond.parameter = index;
            const char* modeKey = nullptr;
            // Counted because the loop remembers only the last comparison key it finds; modeKey
            // and cond.mode are meaningful for non-triggers only when the count is exactly 1.
            int modes = 0;
            const std::pair<const char*, ConditionMode> keys[] = {{"equals", ConditionMode::Equals},
                                                                  {"notEqual", ConditionMode::NotEqual},
                                                                  {"greater", ConditionMode::Greater},
                                                                  {"less", ConditionMode::Less}};
            for (const auto& [key, mode] : keys)
                if (c.contains(key)) {
                    ++modes;
                    modeKey = key;
                    cond.mode = mode;
                }
            if (kind == AnimatorParameterKind::Trigger) {
                // fmt prints doubled braces as single ones, so for a trigger "jump" the hint reads
                // {"parameter": "jump"}.
                if (modes > 0) error(q, fmt::format("'{}' is a trigger: write {{\"parameter\": \"{}\"}} alone", name, name));
                // With no comparison key, cond.mode keeps the default of TransitionCondition. The
                // Animator clears a trigger only for the mode TriggerSet, so that default matters
                // here.
                def.conditions.push_back(cond);
                continue;
            }
            if (modes != 1) {
                error(q, fmt::format("'{}' is a {}: give exactly one of {}", name, parameterKindName(kind),
                                     kind == AnimatorParameterKind::Bool ? "equals" : "equals, notEqual, greater, less"));
                continue;
            }
            // The opposite test needs no notEqual: "equals": false says the same.
            if (kind == AnimatorParameterKind::Bool && cond.mode != ConditionMode::Equals) {
                error(at(q, modeKey), fmt::format("'{}' is a Bool: compare it with \"equals\"", name));
                continue;
            }
            // modeKey cannot be null here, as exactly one key was found. The value must suit the
            // parameter's kind, so 0.5 is refused for an Int.
            cond.value = readValue(c[modeKey], kind, at(q, modeKey));
            def.conditions.push_back(cond);
        }
    }

    AnimatorController& out_;
    std::string root_;
    std::vector<std::string>& errors_;
    int count_ = 0;
};

}  // namespace

// The kind must be one of the four declared values; it is used as an index without a check.
std::string_view parameterKindName(AnimatorParameterKind kind) { return kKinds[static_cast<int>(kind)]; }

// Gives the first match, or -1 when there is none. The position doubles as the index into the
// Animator's values.
int AnimatorController::parameterIndex(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// For example, "assets" and "hero/run" give assets/animations/hero/run.json.
std::string AnimatorController::fileFor(std::string_view assetsRoot, std::string_view name) {
    return fmt::format("{}/animations/{}.json", assetsRoot, name);
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& j, const std::string& name,
                                                                       const std::string& file,
                                                                       const std::string& assetsRoot,
                                                                       std::vector<std::string>& errors) {
    auto c = std::make_shared<AnimatorController>();
    // Name and file are filled in before reading, because the reader puts the file at the head of
    // each message.
    c->name = name;
    c->file = file;
    ControllerReader reader(*c, assetsRoot, errors);
    reader.read(j);
    // A partly filled controller is discarded here; the reasons are already in errors.
    if (!reader.ok()) return nullptr;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& assetsRoot,
                                                                   const std::string& name,
                                                                   std::vector<std::string>& errors) {
    // The name becomes part of a path, so one that is empty, starts with a slash or contains ".."
    // or a backslash is refused before any file is opened. A slash further in is allowed and
    // selects a subfolder. The test for ".." is plain text, so "a..b" is refused as well.
    if (name.empty() || name.starts_with('/') || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos) {
        errors.push_back(fmt::format("'{}' cannot name an animation controller (a file name under animations/)", name));
        return nullptr;
    }
    const std::string file = fileFor(assetsRoot, name);
    const auto j = readJsonFile(file, errors);
    if (!j) return nullptr;
    return fromJson(*j, name, file, assetsRoot, errors);
}

}  // namespace platform
