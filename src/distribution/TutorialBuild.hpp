#pragma once
// TutorialBuild: picks the controls tutorial's illustrations, the on-screen
// stick and jump button on touch editions, the keys on desktop and web; there the
// dialog beside them tells of the keys only (`keyboardDialogs`), as those editions
// show no stick and no jump button.
#include "distribution/BuildManager.hpp"
#include "platform/anim/AnimatorControllerName.hpp"
#include "platform/scene/Ref.hpp"

#include <string>
#include <vector>

namespace platform {
class Animator;
}

namespace game {

class DialogSystem;

class TutorialBuild : public BuildManager {
public:
    platform::Ref<platform::Animator> tutorialAnimator;
    platform::AnimatorControllerName keyboardAnimatorController;
    platform::AnimatorControllerName touchAnimatorController;
    platform::Ref<DialogSystem> dialog;        // may be absent
    std::vector<std::string> keyboardDialogs;  // its lines on keyboard editions; empty: as designed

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
