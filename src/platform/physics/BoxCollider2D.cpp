/*
 * Changes a box's size at run time, refusing bad values, and registers its own fields beside those
 * inherited from Collider.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace platform {

void BoxCollider2D::setSize(Vec2 size) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(size.x > 0 && size.y > 0)) {
        Log::errorf("'{}': a box collider's size must be above 0 on both sides, not [{}, {}]", object().path(), size.x,
                    size.y);
        return;
    }
    size_.value = size;
    // Must follow the assignment, since localShape() reads size_.
    refreshShape();
}

void BoxCollider2D::registerType(Registry& r) {
    r.component<BoxCollider2D>("BoxCollider2D")
        .inherits<Collider>("Collider")
        .field("size", &BoxCollider2D::size_)
        .field("chamfer", &BoxCollider2D::chamfer_);
}

}  // namespace platform

PLATFORM_REGISTER(BoxCollider2D) { platform::BoxCollider2D::registerType(r); }
