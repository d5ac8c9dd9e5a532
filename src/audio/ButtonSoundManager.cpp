#include "audio/ButtonSoundManager.hpp"

#include "audio/AudioMixerVolume.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/Scene.hpp"

namespace game {
using namespace platform;

void ButtonSoundManager::awake() { audioMixerVolume.reset(scene().findObjectOfType<AudioMixerVolume>()); }

void ButtonSoundManager::start() {
    // The callbacks hold a weak reference of their own, not this component: a
    // button may outlive it, and a scene without a volume component keeps
    // buttons that simply change nothing.
    const auto connect = [volume = audioMixerVolume](Ref<Button>& button, auto call) {
        if (Button* b = button.get())
            b->onClickCallbacks.add([volume, call] {
                if (AudioMixerVolume* v = volume.get()) call(*v);
            });
    };
    connect(musicButtonOn, [](AudioMixerVolume& v) { v.SetMusicVolume(true); });
    connect(sfxButtonOn, [](AudioMixerVolume& v) { v.SetSFXVolume(true); });
    connect(musicButtonOff, [](AudioMixerVolume& v) { v.SetMusicVolume(false); });
    connect(sfxButtonOff, [](AudioMixerVolume& v) { v.SetSFXVolume(false); });
}

}  // namespace game

PLATFORM_REGISTER(ButtonSoundManager) {
    using game::ButtonSoundManager;
    r.component<ButtonSoundManager>("ButtonSoundManager")
        .required("musicButtonOn", &ButtonSoundManager::musicButtonOn)
        .required("musicButtonOff", &ButtonSoundManager::musicButtonOff)
        .required("sfxButtonOn", &ButtonSoundManager::sfxButtonOn)
        .required("sfxButtonOff", &ButtonSoundManager::sfxButtonOff);
}
