/*
 * Runs an animation controller as a state machine and announces the picture to draw. Parameter
 * setters only store values; step() later tests them against the transitions, enters at most one
 * new state, and updateFrame() turns the time spent in the state into a frame. Parameter values
 * are held in the controller's own order, because conditions refer to them by index. The
 * controller is looked up on first need, so parameters can be set before awake has run.
 */
#include "platform/anim/Animator.hpp"

#include "platform/anim/AnimatorControllers.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Gives the getters below something lasting to return by reference when no state is playing.
const std::string kNone;
}  // namespace

void Animator::awake() { ensureController(); }

void Animator::lateUpdate() { step(runtime().time().deltaTime()); }

void Animator::ensureController() {
    if (resolved_) return;
    // Set before the lookup, so a name that cannot be loaded is tried once and not again on every
    // frame and parameter call.
    resolved_ = true;
    if (controllerName_.empty()) return;
    if (auto c = runtime().service<AnimatorControllers>().get(controllerName_.name)) setController(std::move(c));
}

const AnimatorController* Animator::controller() {
    ensureController();
    return controller_.get();
}

// On failure the controller, values and state already in place stay as they are. Marking it
// resolved also stops a later ensureController() from replacing an explicit choice with the name
// from the field.
bool Animator::setController(const std::string& name) {
    resolved_ = true;
    auto c = runtime().service<AnimatorControllers>().get(name);
    if (!c) {
        Log::errorf("{}: cannot play the animation controller '{}'", object().path(), name);
        return false;
    }
    setController(std::move(c));
    return true;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    resolved_ = true;
    // Built aside because the old values_ are still searched by name and kind below. The new list
    // must follow the order of controller->parameters, since conditionsHold() indexes it with the
    // positions stored in the conditions.
    std::vector<Value> next;
    names_.clear();
    if (controller)
        for (const AnimatorParameterDef& p : controller->parameters) {
            // For example, an Int "lives" at 3 stays 3 if the new controller also has an Int
            // "lives", but starts at the new default if it is now a Float.
            Value v{p.name, p.kind, p.defaultValue};
            for (const Value& old : values_)
                if (old.name == p.name && old.kind == p.kind) v.value = old.value;
            next.push_back(std::move(v));
            names_.push_back(p.name);
        }
    values_ = std::move(next);
    // A name that was wrong for the old controller may be reported once more for the new one.
    reported_.clear();
    controller_ = std::move(controller);
    controllerName_.name = controller_ ? controller_->name : std::string();
    if (controller_) {
        enter(controller_->defaultState);
    } else {
        state_ = -1;
    }
    // Announces the new first picture at once, without waiting for the next lateUpdate.
    updateFrame();
}

// Keyed by name alone: after a report about a name, a different mistake with the same name stays
// silent until the controller is replaced.
void Animator::reportOnce(std::string_view name, std::string message) {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    Log::error(message);
}

Animator::Value* Animator::find(std::string_view name, AnimatorParameterKind kind, bool readingBool) {
    ensureController();
    for (Value& v : values_) {
        if (v.name != name) continue;
        // Only getBool passes readingBool, so a trigger can be read as a bool but setBool on it is
        // still reported.
        if (v.kind == kind || (readingBool && v.kind == AnimatorParameterKind::Trigger)) return &v;
        reportOnce(name, fmt::format("{}: animator parameter '{}' is a {}, not a {}", object().path(), name,
                                     parameterKindName(v.kind), parameterKindName(kind)));
        return nullptr;
    }
    std::string list;
    for (const std::string& n : names_) list += (list.empty() ? "" : ", ") + n;
    reportOnce(name, fmt::format("{}: the animator has no parameter '{}' ({})", object().path(), name,
                                 controller_ ? "parameters: " + (list.empty() ? std::string("none") : list)
                                             : std::string("it has no controller")));
    return nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Value* v = find(name, AnimatorParameterKind::Bool)) v->value = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) {
    const Value* v = find(name, AnimatorParameterKind::Bool, true);
    return v && v->value != 0;
}

void Animator::setTrigger(std::string_view name) {
    if (Value* v = find(name, AnimatorParameterKind::Trigger)) v->value = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (Value* v = find(name, AnimatorParameterKind::Trigger)) v->value = 0;
}

void Animator::setInteger(std::string_view name, int32_t value) {
    if (Value* v = find(name, AnimatorParameterKind::Int)) v->value = value;
}

int32_t Animator::getInteger(std::string_view name) {
    const Value* v = find(name, AnimatorParameterKind::Int);
    return v ? static_cast<int32_t>(v->value) : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Value* v = find(name, AnimatorParameterKind::Float)) v->value = value;
}

float Animator::getFloat(std::string_view name) {
    const Value* v = find(name, AnimatorParameterKind::Float);
    return v ? static_cast<float>(v->value) : 0.f;
}

bool Animator::hasParameter(std::string_view name) {
    ensureController();
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

const std::vector<std::string>& Animator::parameterNames() {
    ensureController();
    return names_;
}

const std::string& Animator::currentState() const {
    return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNone;
}

const std::string& Animator::currentSprite() const {
    if (!controller_ || state_ < 0) return kNone;
    return controller_->states[static_cast<std::size_t>(state_)].frames[static_cast<std::size_t>(frame_)];
}

// All conditions must hold, so an empty list passes and leaves the decision to the exit time
// alone.
bool Animator::conditionsHold(const AnimatorTransitionDef& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const double v = values_[static_cast<std::size_t>(c.parameter)].value;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::TriggerSet: holds = v != 0; break;
            case ConditionMode::Equals: holds = v == c.value; break;
            case ConditionMode::NotEqual: holds = v != c.value; break;
            case ConditionMode::Greater: holds = v > c.value; break;
            case ConditionMode::Less: holds = v < c.value; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Time restarts at zero; whatever the last step ran past the transition is not carried into the
// new state.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    frame_ = 0;
}

void Animator::step(float dt) {
    ensureController();
    if (!controller_ || state_ < 0) return;
    time_ += dt * speed;
    // Taken before any transition, since exit times are measured against the state being left.
    const float length = controller_->states[static_cast<std::size_t>(state_)].duration();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransitionDef& t : controller_->transitions) {
            // Pass 0 keeps only "Any" transitions that lead to another state, pass 1 only those
            // leaving the current state. The second pass does allow a state to lead to itself,
            // which restarts it.
            if (pass == 0 ? (t.from != AnimatorTransitionDef::kAnyState || t.to == state_) : t.from != state_) continue;
            // exitTime counts state lengths: 1.5 in a state lasting 2 s opens the transition at 3
            // s. time_ is not reset when a state loops, so once open it stays open.
            if (t.hasExitTime && time_ < t.exitTime * length) continue;
            if (!conditionsHold(t)) continue;
            // Only the triggers this transition tests are cleared; other set triggers wait for
            // their own transition.
            for (const TransitionCondition& c : t.conditions)
                if (c.mode == ConditionMode::TriggerSet) values_[static_cast<std::size_t>(c.parameter)].value = 0;
            enter(t.to);
            updateFrame();
            return;
        }
    }
    updateFrame();
}

void Animator::updateFrame() {
    if (!controller_ || state_ < 0) {
        // Losing the controller is announced once, as an empty name, and only if a picture was
        // showing.
        if (shown_.empty()) return;
        shown_.clear();
        onSpriteChanged.notify(shown_);
        return;
    }
    const AnimationStateDef& s = controller_->states[static_cast<std::size_t>(state_)];
    const int count = static_cast<int>(s.frames.size());
    // In double, and reduced before the cast: a long-running state must not overflow an int.
    const double played = std::floor(static_cast<double>(time_) * s.fps);
    // Written as a negation so that a NaN also gives frame 0, as does the negative time of a
    // negative speed. Example with 4 frames at 10 fps after 0.65 s: played is 6, so a looping
    // state shows frame 2 (6 mod 4) and any other holds frame 3.
    if (!(played > 0))
        frame_ = 0;
    else if (s.loop)
        frame_ = static_cast<int>(std::fmod(played, count));
    else
        frame_ = played >= count - 1 ? count - 1 : static_cast<int>(played);
    const std::string& sprite = s.frames[static_cast<std::size_t>(frame_)];
    // Compares names, not frame numbers: neighbouring frames or states that share a picture cause
    // no notification.
    if (sprite == shown_) return;
    shown_ = sprite;
    onSpriteChanged.notify(shown_);
}

// A static member because the "controller" field binds the private controllerName_; the
// registration block at the end only forwards here.
void Animator::registerType(Registry& r) {
    r.component<Animator>("Animator")
        .field("controller", &Animator::controllerName_)
        .field("speed", &Animator::speed)
        .method("SetTrigger", &Animator::SetTrigger)
        .method("ResetTrigger", &Animator::ResetTrigger)
        .method("SetController", &Animator::SetController);
}

}  // namespace platform

PLATFORM_REGISTER(Animator) { platform::Animator::registerType(r); }
