/*
 * Shows and steps the window mode and the two volumes, and wipes the stored progress on request.
 * The page keeps no copy of a setting: a change goes to WindowMode or AudioMixer, and show() then
 * reads the services back into the labels and bars, as update() does every frame. Opening, closing
 * and asking work by switching the referenced objects on and off. A reset asked for by AskReset is
 * carried out by ResetProgress, which deletes the keys, flushes the preferences and loads scene 0.
 */
#include "menu/SettingsPage.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/PrefKey.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/WindowMode.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/ui/Image.hpp"

#include <string>

namespace game {
using namespace platform;

namespace {

// A reference that yields no object is skipped, so a page may do without a label or a panel.
void setActive(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.get()) o->setActive(on);
}

void showStep(const Ref<Image>& bar, const Ref<LocalizedText>& value, int step) {
    if (Image* b = bar.get()) b->setFillAmount(static_cast<float>(step) / AudioMixer::kVolumeSteps);
    if (LocalizedText* v = value.get()) {
        // Multiplying first keeps the percentage in whole numbers: were there 4 steps, step 3
        // would give 300 / 4 = 75, while 3 / 4 first would give 0.
        std::string percent = std::to_string(step * 100 / AudioMixer::kVolumeSteps);
        // This runs every frame, so the text gets new arguments only when the percentage differs
        // from the one it holds.
        if (v->arguments.size() != 1 || v->arguments.front() != percent) v->setArguments({std::move(percent)});
    }
}

}  // namespace

// A reset deletes whatever is not named here, so a new setting needs its key in this test, unless
// isRuntimePref covers it.
bool SettingsPage::isSetting(std::string_view key) {
    return key == keys::Language || key == keys::MusicMute || key == keys::SfxMute || isRuntimePref(key);
}

int SettingsPage::resetProgress(PrefsStore& prefs) {
    int removed = 0;
    for (const auto& [key, value] : prefs.entries()) {
        if (isSetting(key)) continue;
        prefs.deleteKey(key);
        ++removed;
    }
    return removed;
}

void SettingsPage::update() { show(); }

void SettingsPage::show() {
    const bool full = runtime().service<WindowMode>().fullscreen();
    setActive(windowedLabel, !full);
    setActive(fullscreenLabel, full);
    const AudioMixer& mixer = runtime().service<AudioMixer>();
    showStep(musicBar, musicValue, mixer.volumeStep(AudioMixerId::Music));
    showStep(effectsBar, effectsValue, mixer.volumeStep(AudioMixerId::Effects));
}

void SettingsPage::Open() {
    // Close leaves the confirmation and the page's navigation as they are, so Open resets both: a
    // page closed with the question showing opens again without it.
    setActive(coveredNavigation, false);
    setActive(confirmation, false);
    setActive(navigation, true);
    object().setActive(true);
    show();
}

void SettingsPage::Close() {
    object().setActive(false);
    setActive(coveredNavigation, true);
}

void SettingsPage::ToggleWindowMode() {
    runtime().service<WindowMode>().toggle();
    show();
}

void SettingsPage::stepMusic(int by) {
    AudioMixer& mixer = runtime().service<AudioMixer>();
    // The new step starts from the mixer's current one, so a change made elsewhere is built upon.
    mixer.setVolumeStep(AudioMixerId::Music, mixer.volumeStep(AudioMixerId::Music) + by);
    show();
}

void SettingsPage::stepEffects(int by) {
    AudioMixer& mixer = runtime().service<AudioMixer>();
    mixer.setVolumeStep(AudioMixerId::Effects, mixer.volumeStep(AudioMixerId::Effects) + by);
    show();
}

void SettingsPage::AskReset() {
    setActive(navigation, false);
    setActive(confirmation, true);
}

void SettingsPage::CancelReset() {
    setActive(confirmation, false);
    setActive(navigation, true);
}

void SettingsPage::ResetProgress() {
    const int removed = resetProgress(runtime().prefs());
    Log::infof("progress reset: {} keys removed, the settings kept", removed);
    // Flushed after the deletions and before the scene load is asked for, so the store is written
    // out without the progress.
    runtime().flushPreferences();
    runtime().loadScene(0);
}

}  // namespace game

PLATFORM_REGISTER(SettingsPage) {
    using game::SettingsPage;
    r.component<SettingsPage>("SettingsPage")
        .field("coveredNavigation", &SettingsPage::coveredNavigation)
        .field("navigation", &SettingsPage::navigation)
        .field("confirmation", &SettingsPage::confirmation)
        .field("windowedLabel", &SettingsPage::windowedLabel)
        .field("fullscreenLabel", &SettingsPage::fullscreenLabel)
        .field("musicBar", &SettingsPage::musicBar)
        .field("effectsBar", &SettingsPage::effectsBar)
        .field("musicValue", &SettingsPage::musicValue)
        .field("effectsValue", &SettingsPage::effectsValue)
        .method("Open", &SettingsPage::Open)
        .method("Close", &SettingsPage::Close)
        .method("ToggleWindowMode", &SettingsPage::ToggleWindowMode)
        .method("MusicDown", &SettingsPage::MusicDown)
        .method("MusicUp", &SettingsPage::MusicUp)
        .method("EffectsDown", &SettingsPage::EffectsDown)
        .method("EffectsUp", &SettingsPage::EffectsUp)
        .method("AskReset", &SettingsPage::AskReset)
        .method("CancelReset", &SettingsPage::CancelReset)
        .method("ResetProgress", &SettingsPage::ResetProgress);
}
