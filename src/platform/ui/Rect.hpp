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

    // The largest rectangle of a w x h picture's aspect inside this one, centred (a picture
    // drawn with its aspect kept); this one itself when either has no size.
    Rect fitAspect(int w, int h) const {
        if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return *this;
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        if (width / height > aspect) {
            const float nw = height * aspect;
            return {x + (width - nw) * 0.5f, y, nw, height};
        }
        const float nh = width / aspect;
        return {x, y + (height - nh) * 0.5f, width, nh};
    }
};

}  // namespace platform
