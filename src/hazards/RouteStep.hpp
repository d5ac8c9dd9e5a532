#pragma once
// The waypoint arithmetic shared by the enemy and the patroller: head straight
// for the waypoint in both axes, and loop the route (never back and forth).
#include "platform/math/Vec.hpp"

#include <cstddef>
#include <cstdint>

namespace game {

class RouteStep {
public:
    // (direction x, direction y) x speed, with the direction taken in three
    // dimensions; no direction when the waypoint is (almost) reached.
    static platform::Vec2 velocityToward(platform::Vec3 from, platform::Vec3 to, float speed) {
        const platform::Vec3 d = to - from;
        const float len = d.length();
        if (len <= 0.00001f) return {0, 0};
        return {d.x / len * speed, d.y / len * speed};
    }
    // The waypoint after `current` on a route of `count` points.
    static int32_t next(int32_t current, std::size_t count) {
        return current < static_cast<int32_t>(count) - 1 ? current + 1 : 0;
    }
};

}  // namespace game
