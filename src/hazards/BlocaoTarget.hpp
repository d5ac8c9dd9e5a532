#pragma once
// A breakable object. It is placed with this component disabled; a breaker
// enables it, and its one-time start plays the destruction feedback. Later
// enables (or a target enabled from the start) have no further effect.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class BlocaoTarget : public platform::Component {
public:
    platform::EventHook GetDestroyedFeel;

    void start() override;
};

}  // namespace game
