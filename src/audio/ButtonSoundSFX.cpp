#include "audio/ButtonSoundSFX.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {

// Exactly 1, what the volume component writes; another value leaves the look alone.
void ButtonSoundSFX::onEnable() {
    if (runtime().prefs().getInt(SFX_MUTE) == 1) OnButtonSFXFeel.invoke();
}

}  // namespace game

PLATFORM_REGISTER(ButtonSoundSFX) {
    using game::ButtonSoundSFX;
    r.component<ButtonSoundSFX>("ButtonSoundSFX").field("OnButtonSFXFeel", &ButtonSoundSFX::OnButtonSFXFeel);
}
