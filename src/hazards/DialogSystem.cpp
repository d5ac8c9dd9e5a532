/*
 * Runs a dialog from trigger and button callbacks that share currentDiag and on. When the player
 * enters, the panel opens, the current line is drawn and scaled time stops. The button then steps
 * currentDiag and redraws, or, past the last line, restores time and deactivates this object. The
 * flag on keeps a press from moving an area that is not open. The codec at the top handles the
 * portrait sides and has to be declared before the registration that uses isLeft.
 */
#include "hazards/DialogSystem.hpp"

#include "hazards/PlayerContact.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/KeyHints.hpp"

namespace platform {
// The portrait sides are a list of bools; the general list codec needs element references.
template <>
struct FieldCodec<std::vector<bool>> {
    static void validate(const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return expectedError(ctx, "an array", j);
        for (std::size_t i = 0; i < j.size(); ++i) {
            ContextPath at(ctx, std::to_string(i));
            FieldCodec<bool>::validate(j[i], ctx);
        }
    }
    // Expects a list that has passed validate, because get<bool> throws on an element that is not
    // a boolean. Clearing first makes the data replace the old sides instead of adding to them.
    static void apply(std::vector<bool>& v, const nlohmann::json& j, FieldContext&) {
        v.clear();
        for (const auto& e : j) v.push_back(e.get<bool>());
    }
    static nlohmann::json dump(const std::vector<bool>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (bool b : v) out.push_back(b);
        return out;
    }
};
}  // namespace platform

namespace game {
using namespace platform;

void DialogSystem::onTriggerEnter(Collider& other) {
    if (!PlayerContact::isPlayer(&other.object())) return;
    // With no lines at all, 0 >= 0 already holds on the first touch, so an empty area is removed
    // without opening the panel.
    if (currentDiag >= lineCount()) {
        // Nothing left to say: the area goes away without stopping the game.
        scene().destroy(object());
        return;
    }
    if (SceneObject* ui = dialogUI.get()) ui->setActive(true);
    showLine(currentDiag);  // an area left halfway resumes where it was left
    runtime().time().setTimeScale(0);
    on = true;
}

void DialogSystem::onTriggerExit(Collider& other) {
    if (!PlayerContact::isPlayer(&other.object())) return;
    if (SceneObject* ui = dialogUI.get()) ui->setActive(false);
    on = false;
}

void DialogSystem::AdvanceButton() {
    if (!on) return;
    ++currentDiag;
    // With three lines, the press that takes currentDiag from 1 to 2 shows the last line, and the
    // next one, to 3, ends the dialog.
    if (currentDiag >= lineCount()) {
        runtime().time().setTimeScale(1);
        object().setActive(false);  // the panel goes with it only when it sits inside this area
        return;
    }
    showLine(currentDiag);
}

void DialogSystem::showLine(int32_t k) {
    const auto at = static_cast<std::size_t>(k);
    // The three lists are parallel but may differ in length, so the index must fit them all. With
    // three lines and two portraits, index 2 returns here and the previous line stays on screen.
    if (k < 0 || at >= dialogs.size() || at >= isLeft.size() || at >= dialogImage.size()) return;
    if (Text* t = dialogText.get()) {
        // A line that names keys names the ones bound now (its label translates what it is given).
        KeyHint hint = keyHint(dialogs[at], runtime().input().bindings(), runtime().service<LocalizationService>());
        // The label keeps its arguments between lines, so those left by an earlier line are
        // overwritten even when this line names no keys. They are set before the text that uses
        // them.
        if (auto* localized = t->object().getComponent<LocalizedText>();
            localized && (!hint.arguments.empty() || !localized->arguments.empty()))
            localized->arguments = std::move(hint.arguments);
        t->setText(hint.key);
    }
    Image* shown = isLeft[at] ? imageUIperson1.get() : imageUIperson2.get();
    Image* hidden = isLeft[at] ? imageUIperson2.get() : imageUIperson1.get();
    if (shown) {
        shown->setSprite(dialogImage[at].name);
        shown->setEnabled(true);
    }
    if (hidden) hidden->setEnabled(false);
}

}  // namespace game

PLATFORM_REGISTER(DialogSystem) {
    using game::DialogSystem;
    r.component<DialogSystem>("DialogSystem")
        .field("isLeft", &DialogSystem::isLeft)
        .field("dialogs", &DialogSystem::dialogs)
        .field("dialogImage", &DialogSystem::dialogImage)
        .state("currentDiag", &DialogSystem::currentDiag)
        .field("dialogUI", &DialogSystem::dialogUI)
        .field("dialogText", &DialogSystem::dialogText)
        .field("imageUIperson1", &DialogSystem::imageUIperson1)
        .field("imageUIperson2", &DialogSystem::imageUIperson2)
        .state("on", &DialogSystem::on)
        .method("AdvanceButton", &DialogSystem::AdvanceButton);
}
