#pragma once
// A small scene for the sound-settings tests: the volume component (first, as in
// the levels), a looping music source, an effect and a click, and the two sound
// switches with the muted look wired the way the game's panels wire it.
#include "audio/AudioMixerVolume.hpp"
#include "support/TestWorld.hpp"

#include "platform/audio/AudioMixer.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>

namespace soundscene {

struct Options {
    std::string volumeFields = R"("mmSoundManagerAudioMixer": "Effects", "soundManagerMixer": "Music")";
    bool withVolume = true;
    bool withSwitches = true;
    bool switchesActive = true;  // false: the panel holding them starts hidden
};

// One switch: a parent with the look component and two buttons; clicking the
// shown button swaps them, the look hook shows the muted pair.
inline std::string switchObject(const char* name, const char* lookType, const char* lookHook) {
    return fmt::format(R"({{"name": "{0}", "components": [{{"type": "{1}", "fields": {{"{2}": [
        {{"target": "Panel/{0}/On", "method": "SceneObject.SetActive", "arg": false}},
        {{"target": "Panel/{0}/Off", "method": "SceneObject.SetActive", "arg": true}}]}}}}],
      "children": [
        {{"name": "On", "components": [{{"type": "Button", "fields": {{"onClick": [
          {{"target": "Panel/{0}/On", "method": "SceneObject.SetActive", "arg": false}},
          {{"target": "Panel/{0}/Off", "method": "SceneObject.SetActive", "arg": true}}]}}}}]}},
        {{"name": "Off", "active": false, "components": [{{"type": "Button", "fields": {{"onClick": [
          {{"target": "Panel/{0}/Off", "method": "SceneObject.SetActive", "arg": false}},
          {{"target": "Panel/{0}/On", "method": "SceneObject.SetActive", "arg": true}}]}}}}]}}]}})",
                       name, lookType, lookHook);
}

inline std::string scene(const Options& o = {}) {
    std::string objects;
    if (o.withVolume)
        objects +=
            fmt::format(R"({{"name": "Sound", "components": [{{"type": "AudioMixerVolume", "fields": {{{}}}}}]}},)",
                        o.volumeFields);
    objects += R"(
      {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "music_level", "group": "Music", "loop": true}}]},
      {"name": "Jump", "components": [{"type": "AudioSource", "fields": {"clip": "jump", "group": "Sfx", "playOnAwake": false}}]},
      {"name": "Click", "components": [{"type": "AudioSource", "fields": {"clip": "click", "group": "Ui", "playOnAwake": false}}]})";
    if (o.withSwitches)
        objects += fmt::format(R"(,
      {{"name": "Panel", "active": {}, "components": [{{"type": "ButtonSoundManager", "fields": {{
        "musicButtonOn": "Panel/Music/On", "musicButtonOff": "Panel/Music/Off",
        "sfxButtonOn": "Panel/Effects/On", "sfxButtonOff": "Panel/Effects/Off"}}}}],
       "children": [{}, {}]}})",
                               o.switchesActive ? "true" : "false",
                               switchObject("Music", "ButtonSoundMusic", "OnButtonMusicFeel"),
                               switchObject("Effects", "ButtonSoundSFX", "OnButtonSFXFeel"));
    return R"({"name": "sound", "objects": [)" + objects + "]}";
}

// The three exposed levels as the mixer holds them now.
// Equal within 1e-4 dB: a designer level passes through 20 log10(10^(v/20)) in
// floats on its way, which returns it only up to rounding (-4 reads -3.9999998).
struct Levels {
    float music, sfx, ui;
    friend bool operator==(const Levels& a, const Levels& b) {
        const auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-4f; };
        return near(a.music, b.music) && near(a.sfx, b.sfx) && near(a.ui, b.ui);
    }
};
inline Levels levels(testsupport::TestWorld& w) {
    const auto& m = w.runtime().service<platform::AudioMixer>();
    return {m.groupDecibels(platform::AudioGroup::Music), m.groupDecibels(platform::AudioGroup::Sfx),
            m.groupDecibels(platform::AudioGroup::Ui)};
}
inline std::string describe(const Levels& l) {
    return fmt::format("music {} / sfx {} / ui {} dB", l.music, l.sfx, l.ui);
}

// The stored switch, or nothing when the key is absent.
inline std::optional<int> stored(testsupport::TestWorld& w, std::string_view key) {
    if (!w.prefs().hasKey(key)) return std::nullopt;
    return w.prefs().getInt(key);
}

}  // namespace soundscene
