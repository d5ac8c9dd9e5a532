#pragma once
// Position, rotation about z (degrees) and scale of a scene object, local to its
// parent. World values are derived through the parent chain.
#include "platform/math/Vec.hpp"

#include <cstdint>

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world, degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // Turns a point from this object's local space into world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Counts every change, so that a physics body can tell a teleport from its own write-back.
    uint32_t changeCount() const { return changes_; }
    // Sets the world position and rotation without counting a change (physics write-back).
    void writeBack(Vec3 world, float worldDegrees);

    SceneObject& object() const { return *owner_; }

private:
    const Transform* parentTransform() const;
    void changed();

    SceneObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint32_t changes_ = 0;
};

}  // namespace platform
