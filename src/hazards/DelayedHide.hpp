#pragma once
// Presentation glue for templates: hides an object a little while after a hook
// calls Begin, so that a death or a break can be seen (and heard) first.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class DelayedHide : public platform::Component {
public:
    float delay = 0.5f;                           // seconds of scaled time
    platform::Ref<platform::SceneObject> target;  // null: this object
    bool pending = false;

    // Bindable. A second call while waiting changes nothing.
    void Begin();

private:
    platform::TimedRoutine hideLater();
};

}  // namespace game
