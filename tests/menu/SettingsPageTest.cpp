// The options' second page in the shipped menu, played by input scripts: volume steps taken by
// keyboard are stored and heard at once, the window mode reaches the window (a stand-in for the
// desktop window or the browser page) and follows a change made outside the game, and the
// music ducks while the game is out of focus and comes back with it.
#include "menu/SettingsPage.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/ScriptInputSource.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/render/WindowMode.hpp"
#include "platform/ui/Image.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using platform::AudioGroup;
using platform::AudioMixer;
using platform::AudioMixerId;

namespace {

const std::string kPagePath = "Canvas/Options/Settings Page";
// The menu theme: volume 0.6 on the music mixer's -4 dB.
const float kThemeGain = 0.6f * std::pow(10.0f, -4.0f / 20.0f);
const float kDuck = std::pow(10.0f, AudioMixer::kDuckDecibels / 20.0f);

// Shows the game as a window would: records what it is asked, and can change by itself.
struct StandInWindow : platform::WindowHost {
    bool full = false;
    int asked = 0;
    bool fullscreen() const override { return full; }
    void setFullscreen(bool on) override {
        full = on;
        ++asked;
    }
};

class SettingsPageScene : public ::testing::Test {
protected:
    // The build's scene `index` played with these input events (JSON array text).
    void play(int index, const std::string& events) {
        auto load = platform::InputScript::parse(R"({"events": )" + events + "}", "script.json");
        ASSERT_TRUE(load.errors.empty()) << testing::PrintToString(load.errors);
        source = std::make_unique<platform::ScriptInputSource>(std::move(load.script));
        world.runtime().addInputSource(source.get());
        std::vector<std::string> errors;
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(index)) << testing::PrintToString(world.loadErrors());
    }
    // Steps until `frame` frames have run since the scene loaded.
    void runTo(int64_t frame) {
        while (world.time().frameCount() < frame) world.step();
    }
    AudioMixer& mixer() { return world.runtime().service<AudioMixer>(); }
    float musicGain() {
        for (const auto& v : mixer().voices())
            if (v.group == AudioGroup::Music && v.loop) return v.gain;
        ADD_FAILURE() << "no music plays";
        return -1;
    }
    bool shown(const std::string& path) const { return world.find(path) && world.find(path)->activeInHierarchy(); }

    std::unique_ptr<platform::ScriptInputSource> source;  // outlives the world that polls it
    testsupport::TestWorld world;
};


}  // namespace

TEST_F(SettingsPageScene, VolumeStepsTakenByKeyboardAreStoredAndHeard) {
    // Right moves to MUSIC -, Return presses it twice; two more Rights reach EFFECTS -, pressed once.
    play(0, R"([
        {"frame": 10, "click": "Canvas/Title/Buttons/Options"},
        {"frame": 30, "click": "Canvas/Options/Settings Button"},
        {"frame": 60, "axis": "Horizontal", "value": 1}, {"frame": 62, "axis": "Horizontal", "value": 0},
        {"frame": 70, "key": 13, "down": true}, {"frame": 71, "key": 13, "down": false},
        {"frame": 80, "key": 13, "down": true}, {"frame": 81, "key": 13, "down": false},
        {"frame": 100, "axis": "Horizontal", "value": 1}, {"frame": 102, "axis": "Horizontal", "value": 0},
        {"frame": 140, "axis": "Horizontal", "value": 1}, {"frame": 142, "axis": "Horizontal", "value": 0},
        {"frame": 180, "key": 13, "down": true}, {"frame": 181, "key": 13, "down": false}])");
    runTo(50);
    ASSERT_TRUE(shown(kPagePath));
    EXPECT_FLOAT_EQ(musicGain(), kThemeGain) << "full volume before any step";
    runTo(90);
    EXPECT_EQ(world.prefs().getInt(AudioMixer::kMusicVolumeKey), 8);
    EXPECT_FLOAT_EQ(musicGain(), kThemeGain * 0.64f);
    EXPECT_FALSE(world.prefs().hasKey(AudioMixer::kEffectsVolumeKey)) << "untouched, not written";
    runTo(200);
    EXPECT_EQ(world.prefs().getInt(AudioMixer::kMusicVolumeKey), 8);
    EXPECT_EQ(world.prefs().getInt(AudioMixer::kEffectsVolumeKey), 9);
    EXPECT_FLOAT_EQ(mixer().effectiveGain(AudioGroup::Sfx, 1), 0.81f);
    EXPECT_FLOAT_EQ(mixer().effectiveGain(AudioGroup::Ui, 1), 0.81f) << "interface sounds follow the effects";
    EXPECT_FLOAT_EQ(musicGain(), kThemeGain * 0.64f);
    // The page shows the steps.
    EXPECT_FLOAT_EQ(world.component<platform::Image>(kPagePath + "/Music/Bar")->fillAmount(), 0.8f);
    EXPECT_EQ(world.component<platform::LocalizedText>(kPagePath + "/Effects/Value")->arguments,
              std::vector<std::string>{"90"});
    // The mute switch still silences, over the step.
    world.prefs().setInt("Music_Mute", 1);
    world.step();
    EXPECT_EQ(musicGain(), 0.f);
}

TEST_F(SettingsPageScene, AStoredStepIsReadWithinItsRangeAndAnythingElseIsFullVolume) {
    play(0, "[]");
    struct Case {
        const char* what;
        std::function<void(platform::PrefsStore&)> store;
        int step;
    };
    const char* key = AudioMixer::kMusicVolumeKey;
    for (const Case& c : {Case{"absent", [&](auto& p) { p.deleteKey(key); }, 10},
                          Case{"3", [&](auto& p) { p.setInt(key, 3); }, 3},
                          Case{"0", [&](auto& p) { p.setInt(key, 0); }, 0},
                          Case{"99", [&](auto& p) { p.setInt(key, 99); }, 10},
                          Case{"-4", [&](auto& p) { p.setInt(key, -4); }, 0},
                          Case{"a string", [&](auto& p) { p.setString(key, "loud"); }, 10},
                          Case{"a float", [&](auto& p) { p.setFloat(key, 2.5f); }, 10}}) {
        SCOPED_TRACE(c.what);
        c.store(world.prefs());
        world.step();
        EXPECT_EQ(mixer().volumeStep(AudioMixerId::Music), c.step);
        EXPECT_FLOAT_EQ(musicGain(), kThemeGain * AudioMixer::stepGain(c.step));
    }
}

TEST_F(SettingsPageScene, TheWindowModeIsStoredAppliedToTheWindowAndFollowsAChangeMadeOutside) {
    StandInWindow window;
    world.runtime().service<platform::WindowMode>().attach(&window);
    play(0, R"([
        {"frame": 10, "click": "Canvas/Title/Buttons/Options"},
        {"frame": 30, "click": "Canvas/Options/Settings Button"},
        {"frame": 50, "click": "Canvas/Options/Settings Page/Window Mode"}])");
    runTo(45);
    EXPECT_TRUE(shown(kPagePath + "/Window Mode Windowed"));
    EXPECT_FALSE(shown(kPagePath + "/Window Mode Fullscreen"));
    runTo(51);
    EXPECT_TRUE(window.full);
    EXPECT_EQ(window.asked, 1);
    EXPECT_EQ(world.prefs().getInt(platform::WindowMode::kFullscreenKey), 1);
    EXPECT_TRUE(shown(kPagePath + "/Window Mode Fullscreen"));
    EXPECT_FALSE(shown(kPagePath + "/Window Mode Windowed"));
    // The browser's Escape (or a window manager) ends fullscreen: that is the player's choice now.
    window.full = false;
    runTo(53);
    EXPECT_EQ(world.prefs().getInt(platform::WindowMode::kFullscreenKey), 0);
    EXPECT_TRUE(shown(kPagePath + "/Window Mode Windowed"));
    EXPECT_EQ(window.asked, 1) << "nothing asked back";
    world.runtime().service<platform::WindowMode>().attach(nullptr);
}

class Ducking : public SettingsPageScene, public ::testing::WithParamInterface<int> {};

TEST_P(Ducking, TheMusicDucksWhileFocusIsLostOrTheGameIsPausedAndComesBackAfter) {
    play(GetParam(), R"([
        {"frame": 100, "focus": false}, {"frame": 130, "focus": true},
        {"frame": 160, "pause": true}, {"frame": 190, "pause": false}])");
    runTo(90);
    const float full = musicGain();
    ASSERT_GT(full, 0.f);
    const float effects = mixer().effectiveGain(AudioGroup::Sfx, 1);
    runTo(101);
    EXPECT_FLOAT_EQ(musicGain(), full * kDuck) << "lowered, not stopped";
    EXPECT_FLOAT_EQ(mixer().effectiveGain(AudioGroup::Sfx, 1), effects) << "effects are not ducked";
    runTo(131);
    EXPECT_FLOAT_EQ(musicGain(), full);
    runTo(161);
    EXPECT_FLOAT_EQ(musicGain(), full * kDuck);
    runTo(191);
    EXPECT_FLOAT_EQ(musicGain(), full);
    // A level comes back to its pause panel, frozen.
    if (GetParam() > 0) {
        EXPECT_TRUE(shown("Canvas/Pause"));
        EXPECT_EQ(world.time().timeScale(), 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(MenuAndLevel, Ducking, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param == 0 ? std::string("Menu") : std::string("Level2"); });
