#pragma once
// SettingsPage: the options' second page, over the first. Window or fullscreen, the music
// and effects volume in steps (on top of the mute switches, which keep working as they
// do), and a reset of the progress behind a confirmation. The settings are the runtime's
// own preferences (WindowMode, AudioMixer's volume steps) and apply at once; the page
// shows what they are every frame, so F11 or another writer shows too.
//
// Opening the page turns off the navigation of the page it covers, and the page's own
// navigation is off while the confirmation shows; closing either turns them back on.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

#include <string_view>

namespace platform {
class Image;
class LocalizedText;
class PrefsStore;
}  // namespace platform

namespace game {

class SettingsPage : public platform::Component {
public:
    platform::Ref<platform::SceneObject> coveredNavigation;  // the first page's, off while this shows
    platform::Ref<platform::SceneObject> navigation;         // this page's
    platform::Ref<platform::SceneObject> confirmation;       // the reset's question, hidden
    platform::Ref<platform::SceneObject> windowedLabel;      // shown in a window
    platform::Ref<platform::SceneObject> fullscreenLabel;    // shown fullscreen
    platform::Ref<platform::Image> musicBar;                 // filled by the music step
    platform::Ref<platform::Image> effectsBar;               // filled by the effects step
    platform::Ref<platform::LocalizedText> musicValue;       // the step as a percentage
    platform::Ref<platform::LocalizedText> effectsValue;

    void update() override;

    // Bindable.
    void Open();
    void Close();
    void ToggleWindowMode();
    void MusicDown() { stepMusic(-1); }
    void MusicUp() { stepMusic(1); }
    void EffectsDown() { stepEffects(-1); }
    void EffectsUp() { stepEffects(1); }
    void AskReset();
    void CancelReset();
    // Carries the reset out and starts the menu again, as on a first start.
    void ResetProgress();

    // Deletes every key but the settings (the language, the two mute switches and the
    // runtime's own preferences): the store of a first start that was given those settings.
    // Returns how many keys went.
    static int resetProgress(platform::PrefsStore& prefs);
    // "settings kept" means these.
    static bool isSetting(std::string_view key);

private:
    void stepMusic(int by);
    void stepEffects(int by);
    void show();
};

}  // namespace game
