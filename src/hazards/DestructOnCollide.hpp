#pragma once
// A breaker: any object carrying exactly `destructableTag` that enters its
// trigger area gets its BlocaoTarget switched on (whose start breaks it once).
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

#include <string>

namespace game {

class DestructOnCollide : public platform::Component {
public:
    platform::EventHook onCollision;
    std::string destructableTag = "Destructable";  // compared exactly, case included

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
