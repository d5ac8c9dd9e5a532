#include "camera/FollowObject.hpp"

#include "platform/reflect/Registry.hpp"
#include "player/Player.hpp"

namespace game {
using namespace platform;

void FollowObject::start() {
    if (Player* p = Player::Instance(runtime())) player.reset(&p->object());
}

void FollowObject::fixedUpdate() {
    const SceneObject* p = player.get();
    if (!p) return;
    // Height stays where the anchor was made: the rig tracks x only.
    transform().setPosition({p->transform().position().x, transform().position().y, 0});
}

}  // namespace game

PLATFORM_REGISTER(FollowObject) {
    using game::FollowObject;
    r.component<FollowObject>("FollowObject").state("player", &FollowObject::player);
}
