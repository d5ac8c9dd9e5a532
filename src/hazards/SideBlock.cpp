#include "hazards/SideBlock.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {
using namespace platform;

bool SideBlock::hits(Side side, float dx, float dy, float w, float h) {
    // Down and Left keep the level data's original bounds: Down fires unless the
    // player is above the upper half-height line, Left unless it is beyond the
    // left half-width line.
    switch (side) {
        case Side::Up: return dy > 0.5f * h;
        case Side::Down: return dy < 0.5f * h;
        case Side::Right: return dx > 0.5f * w;
        case Side::Left: return dx > -0.5f * w;
    }
    return false;
}

void SideBlock::onTriggerEnter(Collider& other) {
    if (SceneObject* p = PlayerContact::byTrigger(myType, other)) hitBy(*p);
}

void SideBlock::onCollisionEnter(const Collision& collision) {
    if (SceneObject* p = PlayerContact::byCollision(myType, collision)) hitBy(*p);
}

void SideBlock::hitBy(const SceneObject& toucher) {
    const Collider* own = object().getComponent<Collider>();
    if (!own) return;
    const Vec3 a = toucher.transform().position();
    const Vec3 b = transform().position();
    const Vec2 size = own->bounds().size();
    if (hits(mySide, a.x - b.x, a.y - b.y, size.x, size.y)) onSwitchBlocks.invoke();
}

}  // namespace game

PLATFORM_REGISTER(SideBlock) {
    using game::Side;
    using game::SideBlock;
    r.enumeration<Side>("Side", {"Up", "Down", "Right", "Left"});
    r.component<SideBlock>("SideBlock")
        .field("onSwitchBlocks", &SideBlock::onSwitchBlocks)
        .field("mySide", &SideBlock::mySide)
        .field("myType", &SideBlock::myType);
}
