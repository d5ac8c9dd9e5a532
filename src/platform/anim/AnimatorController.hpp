#pragma once
// AnimatorController: a state machine of picture animations, read from
// assets/animations/NAME.json:
//
//   {"parameters": [{"name": "Walk", "kind": "Bool", "default": false},
//                   {"name": "Jump", "kind": "Trigger"}, ...],      kinds: Bool, Trigger, Int, Float
//    "states": [{"name": "Idle", "frames": ["chars/char0_idle_0", ...], "fps": 4, "loop": true}, ...],
//    "defaultState": "Idle",                                        (default: the first state)
//    "transitions": [{"from": "Any" or STATE, "to": STATE,
//                     "conditions": [{"parameter": "Jump"},                     a trigger is set
//                                    {"parameter": "Walk", "equals": true},     a bool
//                                    {"parameter": "Speed", "greater": 0.5}],   int/float: greater,
//                                                                               less, equals, notEqual
//                     "hasExitTime": false, "exitTime": 1}, ...]}
//
// Frames are picture names (see SpriteName). A transition needs conditions, an
// exit time, or both; with an exit time it waits until the state has played that
// many times its length (1 = once through).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

enum class AnimatorParameterKind { Bool, Trigger, Int, Float };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    double defaultValue = 0;  // bools and triggers 0 or 1
};

// Faster than any screen shows; also keeps the frame arithmetic far from int overflow.
inline constexpr float kMaxFps = 1000;

struct AnimationStateDef {
    std::string name;
    std::vector<std::string> frames;  // picture names, at least one
    float fps = 10;                   // frames per second of scaled time, > 0, <= kMaxFps
    bool loop = true;                 // else the last frame holds
    float duration() const { return static_cast<float>(frames.size()) / fps; }
};

enum class ConditionMode { TriggerSet, Equals, NotEqual, Greater, Less };

struct TransitionCondition {
    int parameter = 0;  // index into the parameters
    ConditionMode mode = ConditionMode::TriggerSet;
    double value = 0;  // bools compare as 0 or 1
};

struct AnimatorTransitionDef {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // a state index, or any state
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // in lengths of the state
};

struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<AnimatorParameterDef> parameters;  // in declaration order
    std::vector<AnimationStateDef> states;
    int defaultState = 0;
    std::vector<AnimatorTransitionDef> transitions;  // in file order

    int parameterIndex(std::string_view n) const;
    int stateIndex(std::string_view n) const;

    // ROOT/animations/NAME.json
    static std::string fileFor(std::string_view assetsRoot, std::string_view name);
    // Reads and checks a controller; null with "FILE: /json/path: what" lines on
    // errors. Frame pictures are checked under assetsRoot ("" skips that check).
    static std::shared_ptr<const AnimatorController> load(const std::string& assetsRoot, const std::string& name,
                                                          std::vector<std::string>& errors);
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& j, const std::string& name,
                                                              const std::string& file, const std::string& assetsRoot,
                                                              std::vector<std::string>& errors);
};

std::string_view parameterKindName(AnimatorParameterKind kind);

}  // namespace platform
