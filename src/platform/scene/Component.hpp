#pragma once
// Component: behaviour attached to a scene object. The runtime calls the steps
// below; a component overrides the ones it needs.
#include "platform/routine/TimedRoutine.hpp"

#include <cstdint>
#include <type_traits>

namespace platform {

class SceneObject;
class Scene;
class Runtime;
class Transform;
class Collider;
struct Collision;
struct ComponentType;

// The frame steps a scene keeps a list for: a component is visited only in the
// lists of the steps its type implements.
enum class FrameStep : uint8_t { FixedUpdate, Update, LateUpdate, Focus, Pause };
constexpr int kFrameStepCount = 5;
using FrameSteps = uint8_t;  // bit (1 << FrameStep)
constexpr FrameSteps kAllFrameSteps = (1u << kFrameStepCount) - 1;
constexpr FrameSteps frameStepBit(FrameStep s) { return static_cast<FrameSteps>(1u << static_cast<int>(s)); }

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type (name, fields, methods); null for a type that was never registered.
    const ComponentType* type() const { return type_; }

    // Runs the routine at once up to its first wait. It belongs to this component's
    // object: deactivating or destroying the object ends it.
    RoutineId startRoutine(TimedRoutine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // --- Steps, in the order the runtime calls them -------------------------
    // Creation: once, when the object is first active in the hierarchy (at scene
    // load, or inside the call that created it from a template). Fields are set;
    // other objects of the same load exist but may not have run their creation yet.
    virtual void awake() {}
    // Every time the component becomes enabled on an active object (after awake).
    virtual void onEnable() {}
    // Once, before the component's first frame step, after every creation step of its load.
    virtual void start() {}
    // Every physics step (fixed 0.02 s of scaled time), before the physics world steps.
    virtual void fixedUpdate() {}
    // Every frame, after the physics steps.
    virtual void update() {}
    // Every frame, after update and the routines (camera follow lives here).
    virtual void lateUpdate() {}
    // When the component is disabled or its object deactivated or destroyed.
    virtual void onDisable() {}
    // Once, when the object is destroyed (also when its scene unloads).
    virtual void onDestroy() {}
    // Physics events, delivered after the physics step that produced them, to the
    // components of both objects. Destroying objects here is safe.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    // The application gained or lost focus, was paused or resumed.
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Registry;
    friend class Instantiator;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;         // in the scene's step lists (awoken, enabled, active)
    FrameSteps steps_ = kAllFrameSteps;        // the lists it belongs in, from its type
    int32_t stepIndex_[kFrameStepCount]{-1, -1, -1, -1, -1};  // position in each, -1 when out
    // The pass of each step that last ran it: shown again in a pass it already ran in
    // (hidden and shown by a click), it waits for the next pass instead of running twice.
    uint64_t ranInPass_[kFrameStepCount]{};
};

// The steps T implements: the ones it (or a base below Component) overrides.
// A member pointer names the class that declares the function, so this is
// decided when the type is compiled.
template <class T>
constexpr FrameSteps implementedFrameSteps() {
    using Base = void (Component::*)();
    FrameSteps s = 0;
    if (!std::is_same_v<decltype(&T::fixedUpdate), Base>) s |= frameStepBit(FrameStep::FixedUpdate);
    if (!std::is_same_v<decltype(&T::update), Base>) s |= frameStepBit(FrameStep::Update);
    if (!std::is_same_v<decltype(&T::lateUpdate), Base>) s |= frameStepBit(FrameStep::LateUpdate);
    if (!std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)>)
        s |= frameStepBit(FrameStep::Focus);
    if (!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>)
        s |= frameStepBit(FrameStep::Pause);
    return s;
}

}  // namespace platform
