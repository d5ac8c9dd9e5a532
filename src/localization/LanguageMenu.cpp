/*
 * Reads the manager's current language once, at start, and invokes the one hook that belongs to
 * it. Nothing here listens for later changes, so a language picked afterwards has to be shown by
 * the buttons' own wiring.
 */
#include "localization/LanguageMenu.hpp"

#include "localization/MultiLanguageManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace game {
using namespace platform;

void LanguageMenu::start() {
    // The manager settles Language in its own start, so that must have run before this one; until
    // then the field holds its initial value.
    const MultiLanguageManager* manager = MultiLanguageManager::Instance(runtime());
    if (!manager) {
        Log::errorf("{}: LanguageMenu needs a MultiLanguageManager in the scene; no button is shown selected",
                    object().path());
        return;
    }
    // One case per language and no default, so a value outside the enum invokes nothing. A new
    // language needs a case here, a pair of hooks and their two fields below. PT_BR goes to the
    // hooks named Portuguese.
    switch (manager->Language) {
        case LanguageEnum::English:
            OnEnglishButton.invoke();
            break;
        case LanguageEnum::French:
            OnFrenchButton.invoke();
            break;
        case LanguageEnum::German:
            OnGermanButton.invoke();
            break;
        case LanguageEnum::Italian:
            OnItalianButton.invoke();
            break;
        case LanguageEnum::Spanish:
            OnSpanishButton.invoke();
            break;
        case LanguageEnum::PT_BR:
            OnPortugueseButton.invoke();
            break;
        case LanguageEnum::Russian:
            OnRussianButton.invoke();
            break;
    }
}

}  // namespace game

PLATFORM_REGISTER(LanguageMenu) {
    using game::LanguageMenu;
    // The Off... hooks are registered as well, though start invokes only the On... half.
    r.component<LanguageMenu>("LanguageMenu")
        .field("OnEnglishButton", &LanguageMenu::OnEnglishButton)
        .field("OffEnglishButton", &LanguageMenu::OffEnglishButton)
        .field("OnFrenchButton", &LanguageMenu::OnFrenchButton)
        .field("OffFrenchButton", &LanguageMenu::OffFrenchButton)
        .field("OnGermanButton", &LanguageMenu::OnGermanButton)
        .field("OffGermanButton", &LanguageMenu::OffGermanButton)
        .field("OnItalianButton", &LanguageMenu::OnItalianButton)
        .field("OffItalianButton", &LanguageMenu::OffItalianButton)
        .field("OnSpanishButton", &LanguageMenu::OnSpanishButton)
        .field("OffSpanishButton", &LanguageMenu::OffSpanishButton)
        .field("OnPortugueseButton", &LanguageMenu::OnPortugueseButton)
        .field("OffPortugueseButton", &LanguageMenu::OffPortugueseButton)
        .field("OnRussianButton", &LanguageMenu::OnRussianButton)
        .field("OffRussianButton", &LanguageMenu::OffRussianButton);
}
