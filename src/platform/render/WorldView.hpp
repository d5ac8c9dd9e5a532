#pragma once
// The orthographic mapping between world units (y up) and window pixels (y
// down, origin top-left): the camera's orthographicSize is half the window's
// height in world units, so the scale follows the window height and a wider
// window shows more of the world to the sides.
#include "platform/math/Vec.hpp"

namespace platform {

class Camera;

struct WorldView {
    int width = 1280, height = 720;  // window pixels
    Vec2 center;                     // world point at the middle of the window
    float orthographicSize = 5;      // world units from the middle to the top edge

    static WorldView of(const Camera& camera, int width, int height);

    float pixelsPerUnit() const { return orthographicSize > 0 ? height / (2 * orthographicSize) : 0; }
    Vec2 toScreen(Vec2 world) const {
        const float ppu = pixelsPerUnit();
        return {(world.x - center.x) * ppu + width * 0.5f, height * 0.5f - (world.y - center.y) * ppu};
    }
    Vec2 toWorld(Vec2 screen) const {
        const float ppu = pixelsPerUnit();
        if (ppu <= 0) return center;
        return {(screen.x - width * 0.5f) / ppu + center.x, (height * 0.5f - screen.y) / ppu + center.y};
    }
};

}  // namespace platform
