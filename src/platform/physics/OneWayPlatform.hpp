#pragma once
// OneWayPlatform: makes the colliders of its object one-way. A body passes up
// through them from below and from the sides, and stands on their upper side
// (the object's up, turned with it). Circle queries see such a collider only
// from above, so a ground probe inside a platform it is jumping through finds
// no ground there.
#include "platform/scene/Component.hpp"

class b2Fixture;

namespace platform {

class Registry;

class OneWayPlatform : public Component {
public:
    // How far (world units) a body's underside may sink into the surface and
    // still be held: Box2D's skin on both shapes, and a little settling.
    static constexpr float kTolerance = 0.05f;

    void onEnable() override { mark(true); }
    void onDisable() override { mark(false); }

    // Whether the one-way fixture `platform` holds `other` up: the other's
    // underside is at or above the platform's top.
    static bool holds(const b2Fixture& platform, const b2Fixture& other);
    // Whether a point lies on the held side of the one-way fixture.
    static bool above(const b2Fixture& platform, float x, float y);

    static void registerType(Registry& r);

private:
    void mark(bool oneWay);
};

}  // namespace platform
