#pragma once
// A rectangle collider: `size` (width, height) around `offset`, in the object's
// own space; the object's scale and rotation apply.
#include "platform/physics/Collider.hpp"

namespace platform {

class BoxCollider2D : public Collider {
public:
    Vec2 size() const { return size_.value; }
    // Both sides must be above 0; other values are refused with an error line.
    void setSize(Vec2 size);

    static void registerType(Registry& r);

protected:
    LocalShape localShape() const override { return {false, size_.value, 0.f}; }

private:
    PositiveSize size_;
};

}  // namespace platform
