#pragma once
// A rising block: once the player enters its trigger area it flies up to its
// target and freezes there (static). Every later entry wakes it for one step.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Rigidbody2D;
}

namespace game {

class UppingBlock : public platform::Component {
public:
    static constexpr float kStopHeight = 0.1f;  // world units below the target

    platform::Ref<platform::SceneObject> target;  // where it stops
    float speed = 2.f;                            // world units per second
    platform::Ref<platform::Rigidbody2D> rb;
    bool functional = false;  // the player has been here

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
