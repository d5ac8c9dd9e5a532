#pragma once
// Animator: plays an animation controller on its object. Gameplay sets the
// parameters by name; every frame (lateUpdate, so that every update of the frame
// has set its parameters, whatever the component order) the animator advances
// the current state by the scaled frame time, takes at most one transition whose
// conditions hold (transitions from "Any" first, then those of the current
// state, each in file order; "Any" never re-enters the current state), and picks
// the state's frame. A trigger stays set until a transition that tests it is
// taken (or resetTrigger), and that transition consumes it.
//
// The presenter draws currentSprite(); a sprite renderer on the same object can
// follow onSpriteChanged instead of polling.
#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/AnimatorControllerName.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Registry;

class Animator : public Component {
public:
    float speed = 1;  // playback rate; 0 holds the current frame
    Notifier<const std::string&> onSpriteChanged;

    void awake() override;
    void lateUpdate() override;

    // Replaces the controller (an animation set of the same parameters, e.g. for
    // another input device). Parameters whose name and kind match keep their
    // values, the others start at the new defaults; the new default state starts.
    bool setController(const std::string& name);
    // The same with a controller already read (tools, tests).
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller();
    const std::string& controllerName() const { return controllerName_.name; }

    // --- Parameters. An unknown name or the wrong kind is logged once per name.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name);  // also reads whether a trigger is set
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setInteger(std::string_view name, int32_t value);
    int32_t getInteger(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name);
    bool hasParameter(std::string_view name);
    // In declaration order.
    const std::vector<std::string>& parameterNames();

    // --- Playback, for the presenter and tests.
    const std::string& currentState() const;
    const std::string& currentSprite() const;
    int currentFrame() const { return frame_; }
    float stateTime() const { return time_; }  // seconds of scaled time in the current state
    // Advances by dt seconds as one frame would (lateUpdate does this with the frame time).
    void step(float dt);

    // Bindable.
    void SetTrigger(const std::string& name) { setTrigger(name); }
    void ResetTrigger(const std::string& name) { resetTrigger(name); }
    void SetController(const std::string& name) { setController(name); }

    static void registerType(Registry& r);

private:
    struct Value {
        std::string name;
        AnimatorParameterKind kind;
        double value;  // bools and triggers 0/1; exact for every int32
    };
    // The parameter of this name and kind (a trigger also when Bool is asked for reading); null after a report.
    Value* find(std::string_view name, AnimatorParameterKind kind, bool readingBool = false);
    void reportOnce(std::string_view name, std::string message);
    void ensureController();
    bool conditionsHold(const AnimatorTransitionDef& t) const;
    void enter(int state);
    void updateFrame();

    AnimatorControllerName controllerName_;
    std::shared_ptr<const AnimatorController> controller_;
    bool resolved_ = false;  // the named controller was looked up
    std::vector<Value> values_;
    std::vector<std::string> names_;
    std::vector<std::string> reported_;
    std::string shown_;  // the sprite last announced
    int state_ = -1;
    int frame_ = 0;
    float time_ = 0;
};

}  // namespace platform
