/*
 * Changes a circle's radius at run time, refusing bad values, and registers that field beside
 * those inherited from Collider.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {

void CircleCollider2D::setRadius(float radius) {
    // The negated test also refuses NaN, which a plain radius <= 0 would let through.
    if (!(radius > 0)) {
        Log::errorf("'{}': a circle collider's radius must be above 0, not {}", object().path(), radius);
        return;
    }
    radius_.value = radius;
    // Reads the new radius through localShape(), so it comes last.
    refreshShape();
}

void CircleCollider2D::registerType(Registry& r) {
    r.component<CircleCollider2D>("CircleCollider2D")
        .inherits<Collider>("Collider")
        .field("radius", &CircleCollider2D::radius_);
}

}  // namespace platform

PLATFORM_REGISTER(CircleCollider2D) { platform::CircleCollider2D::registerType(r); }
