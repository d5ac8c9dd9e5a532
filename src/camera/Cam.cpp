#include "camera/Cam.hpp"

#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "player/Player.hpp"

namespace game {
using namespace platform;

void Cam::start() {
    cine.reset(object().getComponent<CameraRig>());
    if (!toFollow) return;
    const Player* player = Player::Instance(runtime());
    if (!player) {
        // The level spawns the player during its creation step, so this is a scene without one.
        Log::errorf("{}: Cam found no player to follow", object().path());
        return;
    }
    const Transform& p = player->transform();
    // The anchor is made at the player's x and at the height that keeps the camera where the level
    // placed it (the camera's height less the rig's offset); the rig then tracks x only.
    const CameraRig* rig = cine.get();
    const float height = rig ? rig->cameraObjectOrSelf().transform().position().y - rig->offset.y
                             : transform().position().y;
    SceneObject* created = runtime().instantiate(toFollow, {p.position().x, height, 0});
    if (!created) return;
    created->transform().setRotation(p.rotation());
    anchor_.reset(created);
    if (CameraRig* rig = cine.get()) rig->setTarget(created);
}

}  // namespace game

PLATFORM_REGISTER(Cam) {
    using game::Cam;
    r.component<Cam>("Cam").field("cine", &Cam::cine).field("toFollow", &Cam::toFollow);
}
