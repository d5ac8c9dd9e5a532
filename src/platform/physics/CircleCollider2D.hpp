#pragma once
// A circle collider: `radius` around `offset`, in the object's own space; the
// larger of the object's x and y scale applies to the radius.
#include "platform/physics/Collider.hpp"

namespace platform {

class CircleCollider2D : public Collider {
public:
    float radius() const { return radius_.value; }
    // Must be above 0; other values are refused with an error line.
    void setRadius(float radius);

    static void registerType(Registry& r);

protected:
    LocalShape localShape() const override { return {true, {}, radius_.value}; }

private:
    PositiveLength radius_;
};

}  // namespace platform
