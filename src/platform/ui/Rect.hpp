#pragma once
// An axis-aligned rectangle of the interface: lower-left corner and size.
#include "platform/math/Vec.hpp"

namespace platform {

struct Rect {
    float x = 0, y = 0;           // lower-left corner
    float width = 0, height = 0;  // never negative for a resolved rectangle

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a press on the border of a button still lands.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
