#pragma once
// Deep water the character swims in (a trigger area). While the player is in
// it, its body falls at `gravityScale` and sinks no faster than `sinkSpeed`,
// and every jump press is a stroke that sends it up at `strokeSpeed`, from the
// bottom or in open water alike. Leaving the water gives the body its own
// gravity back, so the last stroke lifts the character out onto a ledge.
#include "platform/hook/EventHook.hpp"
#include "platform/hook/Notifier.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <cstdint>

namespace platform {
class Rigidbody2D;
}

namespace game {

class Player;

class SwimZone : public platform::Component {
public:
    float gravityScale = 0.3f;
    float sinkSpeed = 1.5f;    // world units per second
    float strokeSpeed = 4.f;   // world units per second
    platform::EventHook onEnter;
    platform::EventHook onStroke;
    platform::EventHook onLeave;
    // Runtime.
    platform::Ref<Player> swimmer;
    float dryGravityScale = 1.f;  // the swimmer's own, given back on leaving
    int32_t touching = 0;         // the player's colliders inside the water

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    platform::Rigidbody2D* body() const;
    void stroke();
    void leave();

    uint32_t strokeToken_ = 0;  // on the swimmer's JumpEvent
};

}  // namespace game
