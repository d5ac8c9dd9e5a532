// The two sound templates as a menu places them: MenuSound (the volume settings
// and the theme) first in the scene, SoundSwitches on the options screen.
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::AudioGroup;
using platform::AudioMixer;

namespace {

// Options is stored inactive, so the switches under it exist in the scene but stay hidden until a
// test activates the panel.
const char* kMenu = R"({"name": "menu", "objects": [
  {"template": "MenuSound"},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Options", "active": false, "components": [{"type": "RectTransform"}], "children": [
      {"template": "SoundSwitches"}]}]}
]})";
const std::string kSwitches = "Canvas/Options/Sound Switches";

class MenuSound : public ::testing::Test {
protected:
    // Looks at the whole parent chain, so an active child below an inactive panel does not count
    // as shown; a missing path gives false too.
    bool shown(const std::string& path) const { return w.find(path) && w.find(path)->activeInHierarchy(); }
    // A failed ASSERT leaves only this helper, not the calling test. The step after the press
    // gives the scene one frame before results are read.
    void press(const std::string& path) {
        platform::Button* b = w.component<platform::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->press()) << path;
        w.step();
    }
    AudioMixer& mixer() { return w.runtime().service<AudioMixer>(); }
    testsupport::TestWorld w;
};

TEST_F(MenuSound, TheThemeLoopsOnTheMusicMixerAndHoldsTheStoredSwitchFromItsStart) {
    for (const int muted : {0, 1}) {
        SCOPED_TRACE(muted);
        // Stored before the load because the theme starts with the scene. The second pass reloads
        // the same world, so back() picks the newest play.
        w.prefs().setInt("Music_Mute", muted);
        ASSERT_TRUE(w.load(kMenu)) << w.loadErrors().front();
        ASSERT_FALSE(mixer().plays().empty());
        const auto& first = mixer().plays().back();
        EXPECT_EQ(first.clip, "music_menu");
        EXPECT_EQ(first.group, AudioGroup::Music);
        EXPECT_TRUE(first.loop);
        if (muted) {
            EXPECT_EQ(first.gain, 0.f);
        } else {
            // A volume of 0.6 lowered by 4 dB: 10^(-4/20) is about 0.631, which gives a gain near
            // 0.379.
            EXPECT_NEAR(first.gain, 0.6f * std::pow(10.f, -4.f / 20.f), 1e-4f);
        }
    }
}

TEST_F(MenuSound, TheOptionsSwitchesShowTheStoredStateAndClickWithAnInterfaceSound) {
    w.prefs().setInt("SFX_Mute", 1);
    ASSERT_TRUE(w.load(kMenu));
    w.step();
    w.find("Canvas/Options")->setActive(true);
    w.step();
    EXPECT_TRUE(shown(kSwitches + "/Music/On"));
    EXPECT_TRUE(shown(kSwitches + "/Effects/Off")) << "effects stored off: the muted look";
    EXPECT_FALSE(shown(kSwitches + "/Effects/On"));

    // The visible Off look is itself the button, so pressing it takes SFX_Mute from 1 to 0.
    press(kSwitches + "/Effects/Off");
    EXPECT_EQ(w.prefs().getInt("SFX_Mute"), 0);
    EXPECT_EQ(mixer().plays().back().clip, "click");
    EXPECT_EQ(mixer().plays().back().group, AudioGroup::Ui);
    EXPECT_EQ(mixer().groupDecibels(AudioGroup::Ui), 0.f);

    press(kSwitches + "/Music/On");
    EXPECT_EQ(w.prefs().getInt("Music_Mute"), 1);
    // Muting drops the whole group to -80 dB, an amplitude factor of 0.0001.
    EXPECT_EQ(mixer().groupDecibels(AudioGroup::Music), -80.f);
    EXPECT_TRUE(shown(kSwitches + "/Music/Off"));
}

}  // namespace
