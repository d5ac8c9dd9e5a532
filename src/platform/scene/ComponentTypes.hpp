#pragma once
// What a scene asks of the registry: the registered type of a component that
// was added from code, and the frame steps a type implements. The registry
// implements it; the scene sees no more.
#include "platform/scene/Component.hpp"

namespace platform {

class Component;
struct ComponentType;

class ComponentTypes {
public:
    virtual const ComponentType* typeOf(const Component& component) const = 0;
    virtual FrameSteps frameStepsOf(const ComponentType& type) const = 0;

protected:
    ~ComponentTypes() = default;
};

}  // namespace platform
