/*
 * Turns an animation controller's JSON file into an AnimatorController, or into null and a list of
 * problems. load() checks the name, builds the path and parses the file; fromJson() hands the
 * result to a ControllerReader, which fills the controller in place. The reader goes on after a
 * problem, so one pass can report several, and a controller with a problem is dropped as a whole.
 * Names become indices while reading, which is why parameters and states are read before the
 * default state and the transitions that refer to them.
 */
#include "platform/anim/AnimatorController.hpp"

#include "platform/data/JsonReader.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/reflect/JsonValue.hpp"
#include "platform/ui/SpriteName.hpp"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {
using nlohmann::json;

// The order has to match AnimatorParameterKind: readParameters casts a position in this list to
// the enum, and parameterKindName casts the enum back to a position.
constexpr std::string_view kKinds[] = {"Bool", "Trigger", "Int", "Float"};

// Reads one controller file, collecting every problem with its JSON path.
class ControllerReader {
public:
    // The error list takes out.file here, so the caller sets the controller's file before making
    // the reader. An empty root turns off the check of picture names in readFrames.
    ControllerReader(AnimatorController& out, std::string root, std::vector<std::string>& errors)
        : out_(out), root_(std::move(root)), errors_(out.file, errors) {}

    // The sections are read in this order wherever they stand in the file, so a transition may be
    // written above the states it names.
    void read(const json& j) {
        const JsonCursor top(j, errors_);
        if (!top.object("an object with parameters, states and transitions",
                        {"parameters", "states", "defaultState", "transitions"}))
            return;
        if (auto list = top.find("parameters")) readParameters(*list);
        // The states are the one required section, so readStates gets the whole document and looks
        // the key up itself; the others are read only when present.
        readStates(top);
        if (auto d = top.find("defaultState")) readDefaultState(*d);
        if (auto list = top.find("transitions")) readTransitions(*list);
    }
    bool ok() const { return errors_.count() == 0; }

private:
    // Names the parameters read so far for an error message: "run" and "jump" give "run, jump",
    // and no parameters give "none".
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

    // An entry of the wrong shape or kind is reported and left out. One with an empty or repeated
    // name is reported but still stored, so the rest of the file is checked against it.
    void readParameters(const JsonCursor& list) {
        if (!list.array("an array of parameters")) return;
        for (std::size_t i = 0; i < list.value().size(); ++i) {
            const JsonCursor e = list[i];
            const json& v = e.value();
            if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || !v.contains("kind")) {
                e.expected(R"({"name": NAME, "kind": "Bool" | "Trigger" | "Int" | "Float", "default": VALUE})");
                continue;
            }
            e.onlyKeys({"name", "kind", "default"});
            AnimatorParameterDef def;
            def.name = v["name"].get<std::string>();
            if (def.name.empty()) e["name"].fail("a parameter needs a name");
            if (out_.parameterIndex(def.name) >= 0) e["name"].fail(fmt::format("parameter '{}' is declared twice", def.name));
            const auto kind = e["kind"].oneOf({kKinds[0], kKinds[1], kKinds[2], kKinds[3]});
            // A parameter without a valid kind is not stored, so a condition that names it is
            // reported as well.
            if (!kind) continue;
            def.kind = static_cast<AnimatorParameterKind>(*kind);
            if (auto d = e.find("default")) def.defaultValue = readValue(*d, def.kind);
            out_.parameters.push_back(std::move(def));
        }
    }

    // A value compared with or given to a parameter of this kind.
    double readValue(const JsonCursor& at, AnimatorParameterKind kind) {
        // A value that does not fit is reported and read as 0, which only lets the reading go on,
        // as the report rejects the controller. Bools and triggers become 1 or 0, and a double
        // holds every 32-bit integer exactly.
        const json& v = at.value();
        switch (kind) {
            case AnimatorParameterKind::Bool:
            case AnimatorParameterKind::Trigger:
                if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
                at.expected(fmt::format("true or false for a {}", parameterKindName(kind)));
                return 0;
            case AnimatorParameterKind::Int:
                if (const auto i = jsonInt32(v)) return static_cast<double>(*i);
                at.expected("a 32-bit integer for an Int parameter");
                return 0;
            case AnimatorParameterKind::Float:
                // Parameters are floats at run time: a value past float's range could never match.
                if (const auto d = jsonDouble(v, FLT_MAX)) return *d;
                at.expected("a finite number for a Float parameter");
                return 0;
        }
        return 0;
    }

    void readStates(const JsonCursor& top) {
        const auto list = top.require("states", "a non-empty array of states");
        if (!list || !list->array("a non-empty array of states", 1)) return;
        for (std::size_t i = 0; i < list->value().size(); ++i) {
            const JsonCursor e = (*list)[i];
            const json& v = e.value();
            if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
                e.expected(R"({"name": NAME, "frames": [PICTURE, ...], "fps": NUMBER, "loop": BOOL})");
                continue;
            }
            e.onlyKeys({"name", "frames", "fps", "loop"});
            AnimationStateDef def;
            def.name = v["name"].get<std::string>();
            // "Any" is reserved: as a transition's "from" it stands for any state, so a state of
            // that name could not be told apart.
            if (def.name.empty() || def.name == "Any") e["name"].fail(fmt::format("'{}' cannot name a state", def.name));
            if (out_.stateIndex(def.name) >= 0) e["name"].fail(fmt::format("state '{}' is declared twice", def.name));
            readFrames(e, def);
            if (auto fps = e.find("fps")) {
                const auto n = jsonFloat(fps->value(), kMaxFps);
                // Written as "not above 0" to refuse zero and negative rates. Without an "fps" key
                // the state keeps AnimationStateDef's own rate.
                if (!n || !(*n > 0))
                    fps->expected(fmt::format("a number of frames per second above 0, up to {}", kMaxFps));
                else
                    def.fps = *n;
            }
            if (auto loop = e.find("loop"))
                if (auto b = loop->boolean()) def.loop = *b;
            // Stored even when its frames or rate were reported, so transitions to this state do
            // not add "unknown state" errors of their own.
            out_.states.push_back(std::move(def));
        }
    }

    void readFrames(const JsonCursor& state, AnimationStateDef& def) {
        const auto frames = state.require("frames", "a non-empty array of picture names");
        if (!frames || !frames->array("a non-empty array of picture names", 1)) return;
        for (std::size_t f = 0; f < frames->value().size(); ++f) {
            const JsonCursor at = (*frames)[f];
            const auto name = at.string("a picture name (string)");
            if (!name) continue;
            // A picture that fails the check is reported at its own place in the array, and the
            // loop goes on to the next, so all bad names show in one run.
            if (!root_.empty())
                if (const std::string problem = checkSpriteName(root_, *name); !problem.empty()) at.fail(problem);
            def.frames.push_back(*name);
        }
    }

    // Runs only when the key is present; otherwise the controller keeps the defaultState it was
    // made with.
    void readDefaultState(const JsonCursor& at) {
        const auto name = at.string("a state name");
        if (!name) return;
        const int i = out_.stateIndex(*name);
        if (i < 0) return at.fail(fmt::format("unknown state '{}' (states: {})", *name, stateList()));
        out_.defaultState = i;
    }

    // Gives the state's index, kAnyState for an allowed "Any", or -2 once a problem was reported.
    // The -2 must stay different from kAnyState, or readTransitions would drop every transition
    // from "Any".
    int stateRef(const JsonCursor& transition, std::string_view key, bool allowAny) {
        const char* what = allowAny ? "a state name or \"Any\"" : "a state name";
        const auto at = transition.require(key, what);
        const auto name = at ? at->string(what) : std::nullopt;
        if (!name) return -2;
        if (allowAny && *name == "Any") return AnimatorTransitionDef::kAnyState;
        const int i = out_.stateIndex(*name);
        if (i < 0) at->fail(fmt::format("unknown state '{}' (states: {})", *name, stateList()));
        return i < 0 ? -2 : i;
    }

    void readTransitions(const JsonCursor& list) {
        if (!list.array("an array of transitions")) return;
        for (std::size_t i = 0; i < list.value().size(); ++i) {
            const JsonCursor e = list[i];
            if (!e.object(R"({"from": STATE or "Any", "to": STATE, "conditions": [...], "hasExitTime": BOOL})",
                          {"from", "to", "conditions", "hasExitTime", "exitTime"}))
                continue;
            AnimatorTransitionDef def;
            def.from = stateRef(e, "from", true);
            // Both ends are read before either is judged, so a transition with two wrong names
            // gets two reports.
            def.to = stateRef(e, "to", false);
            // Read before the conditions, because readConditions accepts an empty list only when
            // hasExitTime is already set.
            if (auto exit = e.find("hasExitTime"))
                if (auto b = exit->boolean()) def.hasExitTime = *b;
            if (auto exitTime = e.find("exitTime")) {
                const auto n = jsonFloat(exitTime->value());
                // Zero is allowed here, unlike for fps. The unit is the state's length, so 0.5
                // means halfway through it.
                if (!n || *n < 0)
                    exitTime->expected(fmt::format("a number of state lengths, from 0 to {}", kMaxDesignerNumber));
                else
                    def.exitTime = *n;
            }
            const auto conditions = e.find("conditions");
            if (conditions) readConditions(*conditions, def);
            // Covers only a missing "conditions" key. An empty list is reported by readConditions,
            // and a list whose entries all failed has its own reports, so neither is reported
            // twice.
            if (def.conditions.empty() && !def.hasExitTime && !conditions)
                e.fail("a transition needs conditions, \"hasExitTime\": true, or both");
            if (def.from != -2 && def.to != -2) out_.transitions.push_back(std::move(def));
        }
    }

    void readConditions(const JsonCursor& list, AnimatorTransitionDef& def) {
        if (!list.array("an array of conditions")) return;
        if (list.value().empty() && !def.hasExitTime) list.fail("a transition without conditions needs \"hasExitTime\": true");
        for (std::size_t i = 0; i < list.value().size(); ++i) {
            const JsonCursor q = list[i];
            const json& c = q.value();
            if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
                q.expected(R"({"parameter": NAME} (a trigger) or {"parameter": NAME, "equals": VALUE} (or greater, less, notEqual))");
                continue;
            }
            q.onlyKeys({"parameter", "equals", "notEqual", "greater", "less"});
            const std::string name = c["parameter"].get<std::string>();
            const int index = out_.parameterIndex(name);
            // An unknown name ends this condition here, since without the parameter's kind its
            // value cannot be checked.
            if (index < 0) {
                q["parameter"].fail(fmt::format("unknown parameter '{}' (parameters: {})", name, parameterList()));
                continue;
            }
            const AnimatorParameterKind kind = out_.parameters[static_cast<std::size_t>(index)].kind;
            TransitionCondition cond;
            cond.parameter = index;
            const char* modeKey = nullptr;
            int modes = 0;
            const std::pair<const char*, ConditionMode> keys[] = {{"equals", ConditionMode::Equals},
                                                                  {"notEqual", ConditionMode::NotEqual},
                                                                  {"greater", ConditionMode::Greater},
                                                                  {"less", ConditionMode::Less}};
            // Counts the comparison keys and remembers the last one found. With "greater" and
            // "less" together the count is 2 and the condition is refused below, so modeKey and
            // mode are used only when they are the single choice.
            for (const auto& [key, mode] : keys)
                if (c.contains(key)) {
                    ++modes;
                    modeKey = key;
                    cond.mode = mode;
                }
            // A trigger is tested by being set, so its condition has no comparison and is stored
            // without a value.
            if (kind == AnimatorParameterKind::Trigger) {
                if (modes > 0) q.fail(fmt::format("'{}' is a trigger: write {{\"parameter\": \"{}\"}} alone", name, name));
                def.conditions.push_back(cond);
                continue;
            }
            if (modes != 1) {
                q.fail(fmt::format("'{}' is a {}: give exactly one of {}", name, parameterKindName(kind),
                                   kind == AnimatorParameterKind::Bool ? "equals" : "equals, notEqual, greater, less"));
                continue;
            }
            // A Bool has two values, so "equals" with true or false covers every test, and the
            // other comparisons are refused.
            if (kind == AnimatorParameterKind::Bool && cond.mode != ConditionMode::Equals) {
                q[modeKey].fail(fmt::format("'{}' is a Bool: compare it with \"equals\"", name));
                continue;
            }
            // Exactly one key was found by now, so modeKey is not null. The parameter's kind
            // decides which values fit: 1.5 passes for a Float but not for an Int.
            cond.value = readValue(q[modeKey], kind);
            def.conditions.push_back(cond);
        }
    }

    AnimatorController& out_;
    std::string root_;
    JsonErrors errors_;
};

}  // namespace

std::string_view parameterKindName(AnimatorParameterKind kind) { return kKinds[static_cast<int>(kind)]; }

// Returns the first exact match, or -1 when there is none. The reader relies on -1 both to spot
// repeated names and to report unknown ones.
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

// The root "assets" and the name "hero" give "assets/animations/hero.json".
std::string AnimatorController::fileFor(std::string_view assetsRoot, std::string_view name) {
    return fmt::format("{}/animations/{}.json", assetsRoot, name);
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& j, const std::string& name,
                                                                       const std::string& file,
                                                                       const std::string& assetsRoot,
                                                                       std::vector<std::string>& errors) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->file = file;
    ControllerReader reader(*c, assetsRoot, errors);
    reader.read(j);
    // The reader wrote straight into the controller, which may be half filled after a problem, so
    // it is given up and the caller gets null along with the messages.
    if (!reader.ok()) return nullptr;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& assetsRoot,
                                                                   const std::string& name,
                                                                   std::vector<std::string>& errors) {
    // Keeps the path built from the name under animations/: no empty name, leading slash,
    // backslash or two dots in a row. A subfolder such as "enemies/bat" passes, while "a..b" is
    // refused too, as the dots are looked for anywhere.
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
