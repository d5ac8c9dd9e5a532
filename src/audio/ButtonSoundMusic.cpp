#include "audio/ButtonSoundMusic.hpp"

#include "platform/reflect/Registry.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {

// Exactly 1, what the volume component writes; another value leaves the look alone.
void ButtonSoundMusic::onEnable() {
    if (runtime().prefs().getInt(MUSIC_MUTE) == 1) OnButtonMusicFeel.invoke();
}

}  // namespace game

PLATFORM_REGISTER(ButtonSoundMusic) {
    using game::ButtonSoundMusic;
    r.component<ButtonSoundMusic>("ButtonSoundMusic").field("OnButtonMusicFeel", &ButtonSoundMusic::OnButtonMusicFeel);
}
