#pragma once
// Puts the music switch into its muted look when it is shown while the stored
// switch is on. Otherwise the switch keeps the look it has in the scene data.
#include "core/PrefsKeys.hpp"
#include "platform/hook/EventHook.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace game {

class ButtonSoundMusic : public platform::Component {
public:
    static constexpr std::string_view MUSIC_MUTE = keys::MusicMute;  // "Music_Mute"
    platform::EventHook OnButtonMusicFeel;                           // the muted look

    void onEnable() override;
};

}  // namespace game
