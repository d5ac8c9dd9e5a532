/*
 * Decides on which side of a one-way surface a shape or point lies, by projecting it onto the
 * platform body's own up axis and comparing positions along that axis. Both tests measure against
 * the top of the platform's extent, so a turned platform is handled like a level one. They keep no
 * state; the component's part is to switch the one-way flag on its object's colliders as it is
 * enabled and disabled.
 */
#include "platform/physics/OneWayPlatform.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Starts inverted, low above high, so the first value added sets both ends.
struct Span {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    void add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// The fixture's extent along `up`, in world units, skin included.
Span along(const b2Fixture& f, b2Vec2 up) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape& shape = *f.GetShape();
    Span s;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            const float at = b2Dot(b2Mul(xf, c.m_p), up);
            s.add(at - c.m_radius);
            s.add(at + c.m_radius);
            break;
        }
        case b2Shape::e_polygon: {
            const auto& p = static_cast<const b2PolygonShape&>(shape);
            for (int32 i = 0; i < p.m_count; ++i) s.add(b2Dot(b2Mul(xf, p.m_vertices[i]), up));
            // The vertices leave out the polygon's radius, so it widens both ends once, after the
            // loop.
            s.low -= p.m_radius;
            s.high += p.m_radius;
            break;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            s.add(b2Dot(b2Mul(xf, e.m_vertex1), up));
            s.add(b2Dot(b2Mul(xf, e.m_vertex2), up));
            break;
        }
        default: {
            // Chains: their box, good enough for a surface drawn along the ground.
            b2AABB box;
            shape.ComputeAABB(&box, xf, 0);
            for (const b2Vec2 v : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                   b2Vec2(box.upperBound.x, box.lowerBound.y)})
                s.add(b2Dot(v, up));
            break;
        }
    }
    return s;
}

// Only the rotation is applied, since a direction has no position. The result has length 1, which
// keeps the dot products in world units.
b2Vec2 upOf(const b2Fixture& f) { return b2Mul(f.GetBody()->GetTransform().q, b2Vec2(0.f, 1.f)); }

}  // namespace

bool OneWayPlatform::holds(const b2Fixture& platform, const b2Fixture& other) {
    // Box2D's continuous collision stops a falling body at the surface, so its
    // underside is where it was when it arrived.
    const b2Vec2 up = upOf(platform);
    // With the top at 2.0, an underside at 1.97 is held (2.02 >= 2.0) and one at 1.90 is not
    // (1.95).
    return along(other, up).low + kTolerance >= along(platform, up).high;
}

bool OneWayPlatform::above(const b2Fixture& platform, float x, float y) {
    const b2Vec2 up = upOf(platform);
    return b2Dot(b2Vec2(x, y), up) + kTolerance >= along(platform, up).high;
}

void OneWayPlatform::mark(bool oneWay) {
    // The cast picks out colliders of whatever derived type and passes over the object's other
    // components.
    for (const auto& c : object().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->setOneWay(oneWay);
}

void OneWayPlatform::registerType(Registry& r) { r.component<OneWayPlatform>("OneWayPlatform"); }

}  // namespace platform

PLATFORM_REGISTER(OneWayPlatform) { platform::OneWayPlatform::registerType(r); }
