#pragma once
// TutorialBuild: picks the controls tutorial's illustrations, the on-screen
// stick and jump button on touch editions, the keys on desktop and web.
#include "distribution/BuildManager.hpp"
#include "platform/anim/AnimatorControllerName.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Animator;
}

namespace game {

class TutorialBuild : public BuildManager {
public:
    platform::Ref<platform::Animator> tutorialAnimator;
    platform::AnimatorControllerName keyboardAnimatorController;
    platform::AnimatorControllerName touchAnimatorController;

    void IOSComponents() override { SwitchToTouchTutorialImages(); }
    void QuillfenComponents() override { SwitchToTouchTutorialImages(); }
    void AndroidComponents() override { SwitchToTouchTutorialImages(); }
    void StandloneComponents() override { SwitchToKeyboardTutorialImages(); }
    void WebGLComponents() override { SwitchToKeyboardTutorialImages(); }

private:
    void SwitchToTouchTutorialImages();
    void SwitchToKeyboardTutorialImages();
};

}  // namespace game
