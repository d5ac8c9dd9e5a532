#pragma once
// The camera's follow anchor: every physics step it takes the player's x and
// keeps its own height, so the rig tracks horizontal motion only.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class FollowObject : public platform::Component {
public:
    platform::Ref<platform::SceneObject> player;  // the live player's object, found at start

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
