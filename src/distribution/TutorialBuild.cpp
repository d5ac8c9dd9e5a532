/*
 * Fits the tutorial to the player's input device: each method gives the animator another
 * controller by name, and the keyboard one also replaces the dialog's lines.
 */
#include "distribution/TutorialBuild.hpp"

#include "hazards/DialogSystem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/reflect/Registry.hpp"

namespace game {

void TutorialBuild::SwitchToTouchTutorialImages() {
    if (tutorialAnimator) tutorialAnimator->setController(touchAnimatorController.name);
}

void TutorialBuild::SwitchToKeyboardTutorialImages() {
    if (tutorialAnimator) tutorialAnimator->setController(keyboardAnimatorController.name);
    // The whole list is replaced, not extended. An empty keyboardDialogs keeps the lines already
    // there, and switching to touch later does not bring the replaced ones back.
    if (dialog && !keyboardDialogs.empty()) dialog->dialogs = keyboardDialogs;
}

}  // namespace game

PLATFORM_REGISTER(TutorialBuild) {
    using game::TutorialBuild;
    r.component<TutorialBuild>("TutorialBuild")
        .inherits<game::BuildManager>("BuildManager")
        .required("tutorialAnimator", &TutorialBuild::tutorialAnimator)
        .required("keyboardAnimatorController", &TutorialBuild::keyboardAnimatorController)
        .required("touchAnimatorController", &TutorialBuild::touchAnimatorController)
        .field("dialog", &TutorialBuild::dialog)
        .field("keyboardDialogs", &TutorialBuild::keyboardDialogs);
}
