#pragma once
// The language screen: at its start-up it shows the current language's button as
// selected by invoking that language's On... hook. The Off... hooks are there for
// the buttons' own wiring; this component never invokes them.
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

namespace game {

class LanguageMenu : public platform::Component {
public:
    platform::EventHook OnEnglishButton, OffEnglishButton;
    platform::EventHook OnFrenchButton, OffFrenchButton;
    platform::EventHook OnGermanButton, OffGermanButton;
    platform::EventHook OnItalianButton, OffItalianButton;
    platform::EventHook OnSpanishButton, OffSpanishButton;
    platform::EventHook OnPortugueseButton, OffPortugueseButton;
    platform::EventHook OnRussianButton, OffRussianButton;

    void start() override;
};

}  // namespace game
