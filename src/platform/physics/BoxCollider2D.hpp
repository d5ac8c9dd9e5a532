#pragma once
// A rectangle collider: `size` (width, height) around `offset`, in the object's
// own space; the object's scale and rotation apply. `chamfer` [across, up] cuts
// each corner off inside that outline. A shallow cut (wide and a few hundredths
// high) lets a moving box slide over the seam between two boxes at one height
// instead of catching on it: characters' bodies use one.
#include "platform/physics/Collider.hpp"

namespace platform {

class BoxCollider2D : public Collider {
public:
    Vec2 size() const { return size_.value; }
    // Both sides must be above 0; other values are refused with an error line.
    void setSize(Vec2 size);
    Vec2 chamfer() const { return chamfer_.value; }

    static void registerType(Registry& r);

protected:
    LocalShape localShape() const override { return {false, size_.value, 0.f, chamfer_.value}; }

private:
    PositiveSize size_;
    NonNegativeSize chamfer_;  // world units across and up, before the object's scale
};

}  // namespace platform
