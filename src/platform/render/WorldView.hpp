#pragma once
// The orthographic mapping between world units (y up) and window pixels (y
// down, origin top-left): the camera's orthographicSize is half the window's
// height in world units, so the scale follows the window height and a wider
// window shows more of the world to the sides.
#include "platform/math/Vec.hpp"

#include <cstdint>

namespace platform {

class Camera;
class Time;
class Transform;

// Where presenters draw things this frame: what the last physics step moved is drawn
// between its places before and after that step, by how far time has run past it, so
// that motion advances on every frame whatever the frame rate (presentation only).
struct DrawnPlace {
    uint64_t lastStep = 0;  // 0: everything where it is
    float fraction = 0;

    static DrawnPlace of(const Time& time);
    Vec2 at(const Transform& t) const;
};

struct WorldView {
    int width = 1280, height = 720;  // window pixels
    Vec2 center;                     // world point at the middle of the window
    float orthographicSize = 5;      // world units from the middle to the top edge

    static WorldView of(const Camera& camera, int width, int height, const DrawnPlace& place = {});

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
