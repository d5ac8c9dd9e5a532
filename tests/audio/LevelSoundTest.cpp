// Sound settings in each shipped level: the stored switches hold from the
// level's first sound on, and the pause panel's music and effects switches
// change what is heard at once and show how they stand the next time it opens.
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AudioGroup;
using platform::AudioMixer;

namespace {

const std::string kSwitches = "Canvas/Pause/Sound Switches";

// The parameter is the build index handed to loadBuildScene. GoogleTest builds a new fixture, and
// so a new world, for each test, so stored switches don't leak from one test or level into the
// next.
class LevelSound : public ::testing::TestWithParam<int> {
protected:
    // May be called twice in a test: both loads go through the same world, so switches stored
    // before a load are there for the level to read. A failed ASSERT leaves only this function,
    // not the test that called it.
    void load() {
        std::vector<std::string> errors;
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(GetParam()));
    }
    // Steps one frame after the press, so that callers check the state once the world has had a
    // frame to act on it.
    void press(const std::string& path) {
        platform::Button* b = world.component<platform::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->press()) << path;
        world.step();
    }
    // A path that finds nothing counts as not shown, the same as an inactive object or one under
    // an inactive parent.
    bool shown(const std::string& path) const { return world.find(path) && world.find(path)->activeInHierarchy(); }
    AudioMixer& mixer() { return world.runtime().service<AudioMixer>(); }
    // Looks the voice up afresh on each call, because the pointer leads into the mixer's own list;
    // null when no looping music voice is there.
    const AudioMixer::Voice* music() {
        for (const auto& v : mixer().voices())
            if (v.group == AudioGroup::Music && v.loop) return &v;
        return nullptr;
    }
    // Searches from the newest play back, so earlier clicks don't count. The -1 after a failure
    // matches neither a muted 0 nor an audible gain.
    float lastGainOf(const std::string& clip) {
        for (auto it = mixer().plays().rbegin(); it != mixer().plays().rend(); ++it)
            if (it->clip == clip) return it->gain;
        ADD_FAILURE() << clip << " never played";
        return -1;
    }
    testsupport::TestWorld world;
};

TEST_P(LevelSound, StoredMusicOffIsSilentFromTheFirstSoundAndEffectsStillSound) {
    // Must come before load(), since the very first play is checked for silence.
    world.prefs().setInt("Music_Mute", 1);
    load();
    ASSERT_FALSE(mixer().plays().empty());
    EXPECT_EQ(mixer().plays().front().group, AudioGroup::Music) << "the level music starts with the scene";
    EXPECT_EQ(mixer().plays().front().gain, 0.f) << "and starts silent, not one frame late";
    world.stepSeconds(1.0);
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->gain, 0.f);
    EXPECT_EQ(mixer().groupDecibels(AudioGroup::Music), -80.f);
    press("Canvas/HUD/PauseButton");
    EXPECT_GT(lastGainOf("click"), 0.5f) << "interface clicks are effects, untouched";
}

TEST_P(LevelSound, WithNothingStoredTheMusicPlaysAtItsLevel) {
    load();
    world.stepSeconds(1.0);
    ASSERT_NE(music(), nullptr);
    EXPECT_GT(music()->gain, 0.3f);
    // The fallback 7 tells a stored 0 from a missing key: without the key this would read 7.
    EXPECT_EQ(world.prefs().getInt("Music_Mute", 7), 0);
    EXPECT_EQ(world.prefs().getInt("SFX_Mute", 7), 0);
}

TEST_P(LevelSound, PausePanelSwitchesMuteAtOnceAndShowTheMutedLookWhenItOpensAgain) {
    load();
    world.stepSeconds(0.8);
    press("Canvas/HUD/PauseButton");
    ASSERT_TRUE(shown(kSwitches + "/Music/On"));
    ASSERT_FALSE(shown(kSwitches + "/Music/Off"));

    // The button shown stands for the present state, so pressing On turns the music off.
    press(kSwitches + "/Music/On");
    EXPECT_EQ(world.prefs().getInt("Music_Mute"), 1);
    EXPECT_EQ(music()->gain, 0.f);
    press(kSwitches + "/Effects/On");
    EXPECT_EQ(world.prefs().getInt("SFX_Mute"), 1);
    EXPECT_EQ(mixer().groupDecibels(AudioGroup::Ui), -80.f);
    EXPECT_EQ(mixer().groupDecibels(AudioGroup::Sfx), -80.f);

    // A fresh load of the level: the panel's pairs come from the scene data, the
    // muted look from the store.
    load();
    world.stepSeconds(0.8);
    press("Canvas/HUD/PauseButton");
    EXPECT_EQ(lastGainOf("click"), 0.f) << "effects stay off";
    EXPECT_TRUE(shown(kSwitches + "/Music/Off"));
    EXPECT_FALSE(shown(kSwitches + "/Music/On"));
    EXPECT_TRUE(shown(kSwitches + "/Effects/Off"));

    press(kSwitches + "/Music/Off");
    EXPECT_EQ(world.prefs().getInt("Music_Mute"), 0);
    EXPECT_GT(music()->gain, 0.3f);
    EXPECT_TRUE(shown(kSwitches + "/Music/On"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSound, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
