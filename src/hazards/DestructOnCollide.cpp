/*
 * Filters entering objects by tag, fires its own hook, then enables the BlocaoTarget found on the
 * object.
 */
#include "hazards/DestructOnCollide.hpp"

#include "hazards/BlocaoTarget.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {

void DestructOnCollide::onTriggerEnter(platform::Collider& other) {
    platform::SceneObject& entering = other.object();
    if (!entering.compareTag(destructableTag)) return;
    // Fires for any object with the tag, even one without a BlocaoTarget, and before that target
    // is enabled.
    onCollision.invoke();
    if (auto* target = entering.getComponent<BlocaoTarget>()) target->setEnabled(true);
}

}  // namespace game

PLATFORM_REGISTER(DestructOnCollide) {
    using game::DestructOnCollide;
    r.component<DestructOnCollide>("DestructOnCollide")
        .field("onCollision", &DestructOnCollide::onCollision)
        .field("destructableTag", &DestructOnCollide::destructableTag);
}
