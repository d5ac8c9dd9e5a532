// The volume settings: every frame the stored switches decide, the designer's
// levels fill in the rest, and whatever else touched a level or a flag lasts
// one frame at most.
#include "audio/AudioMixerVolume.hpp"
#include "audio/SoundScene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using game::AudioMixerVolume;
using platform::AudioGroup;
using platform::AudioMixer;
using testsupport::TestWorld;
using namespace soundscene;

namespace {
// Both keys hold plain ints. The tests read them back through stored(), which returns nothing for
// an absent key, so a written 0 and a key that was never written stay distinguishable.
constexpr std::string_view kMusic = "Music_Mute";
constexpr std::string_view kSfx = "SFX_Mute";

// Constructing the world does not load the scene, so a test can put values in the store first and
// then call load(). The options are kept as a member because load() builds the scene text from
// them later.
struct VolumeWorld {
    explicit VolumeWorld(const Options& o = {}) : options(o) {}
    bool load() { return w.load(scene(options)); }
    // The component is looked up at each call and dereferenced without a check, so call this after
    // load() has succeeded on a scene that has the "Sound" object.
    AudioMixerVolume& volume() { return *w.component<AudioMixerVolume>("Sound"); }
    Options options;
    TestWorld w;
};
}  // namespace

TEST(AudioMixerVolume, StoredSwitchesDecideTheLevelsEveryFrame) {
    const struct Case {
        const char* name;
        std::optional<int> music, sfx;  // stored before the scene loads; nullopt: absent
        // The order is music, sfx, ui. The effects switch drives both sfx and ui, so those two
        // agree in every row; -4 and 0 are the levels used when the scene data names no volumes.
        Levels expected;
        int musicAfter, sfxAfter;  // the store after the first frame
    } cases[] = {
        {"empty store", {}, {}, {-4, 0, 0}, 0, 0},
        {"both off", 0, 0, {-4, 0, 0}, 0, 0},
        {"music muted, effects untouched", 1, {}, {-80, 0, 0}, 1, 0},
        {"effects muted, music untouched", {}, 1, {-4, -80, -80}, 0, 1},
        {"5 written elsewhere reads as muted and is rewritten as 1", 0, 5, {-4, -80, -80}, 0, 1},
        {"a negative value is muted too", -2, 0, {-80, 0, 0}, 1, 0},
        {"both muted", 1, 1, {-80, -80, -80}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VolumeWorld v;
        if (c.music) v.w.prefs().setInt(kMusic, *c.music);
        if (c.sfx) v.w.prefs().setInt(kSfx, *c.sfx);
        ASSERT_TRUE(v.load()) << v.w.loadErrors().front();
        // One frame would not be enough: the first normalises the store and the later ones read
        // what it wrote. With 5 stored for effects, frame 0 mutes to -80 and writes 1, and frames
        // 1 and 2 must get the same levels from that 1.
        for (int frame = 0; frame < 3; ++frame) {
            v.w.step();
            EXPECT_EQ(levels(v.w), c.expected) << "frame " << frame << ": " << describe(levels(v.w));
            EXPECT_EQ(stored(v.w, kMusic), c.musicAfter);
            EXPECT_EQ(stored(v.w, kSfx), c.sfxAfter);
        }
        EXPECT_TRUE(v.w.errorLines().empty()) << v.w.errorLines().front();
    }
}

TEST(AudioMixerVolume, DesignerLevelsReachTheMixersUnchanged) {
    // This string replaces the default fields as a whole, so both mixer references have to be
    // repeated. The single sfxVolume of 6 is expected on the sfx level and on the ui level.
    VolumeWorld v({.volumeFields = R"("mmSoundManagerAudioMixer": "Effects", "soundManagerMixer": "Music",
                                      "musicVolume": -12.5, "sfxVolume": 6)"});
    ASSERT_TRUE(v.load());
    v.w.step();
    EXPECT_EQ(levels(v.w), (Levels{-12.5f, 6, 6})) << describe(levels(v.w));
    // The conversion is the identity up to float rounding over the whole designer range.
    for (float db = -80; db <= 20; db += 0.25f) EXPECT_NEAR(AudioMixerVolume::SetVolumeTodB(db), db, 2e-5f) << db;
}

TEST(AudioMixerVolume, AStoreChangeFromElsewhereIsHeardFromTheNextFrame) {
    VolumeWorld v;
    ASSERT_TRUE(v.load());
    v.w.step();
    // This writes to the store alone and the component is not told. The level follows because the
    // next frame reads the key again.
    v.w.prefs().setInt(kMusic, 1);
    v.w.step();
    EXPECT_EQ(levels(v.w), (Levels{-80, 0, 0}));
    v.w.prefs().deleteKey(kMusic);
    v.w.prefs().setInt(kSfx, 7);
    v.w.step();
    EXPECT_EQ(levels(v.w), (Levels{-4, -80, -80}));
    EXPECT_EQ(stored(v.w, kMusic), 0) << "an absent key reads 0 and is written back";
    EXPECT_EQ(stored(v.w, kSfx), 1);
}

TEST(AudioMixerVolume, ALevelSetFromOutsideLastsOneFrame) {
    VolumeWorld v;
    ASSERT_TRUE(v.load());
    v.w.step();
    // The suffix matters: SetMusicVolume and SetSFXVolume take a float as a level and a bool as a
    // mute switch. A float argument picks the level overload exactly, and the new level is in the
    // mixer before any step.
    v.volume().SetMusicVolume(-20.f);
    v.volume().SetSFXVolume(-30.f);
    EXPECT_EQ(levels(v.w), (Levels{-20, -30, -30}));
    v.w.step();
    EXPECT_EQ(levels(v.w), (Levels{-4, 0, 0}));

    // While a switch is on, a level from outside changes nothing.
    v.w.prefs().setInt(kMusic, 1);
    v.w.prefs().setInt(kSfx, 1);
    // This frame carries the stored switches into the flags, which are what make the setters below
    // ignore a level. Without it both flags would still be false from the first frame.
    v.w.step();
    v.volume().SetMusicVolume(-20.f);
    v.volume().SetSFXVolume(-30.f);
    EXPECT_EQ(levels(v.w), (Levels{-80, -80, -80}));
}

TEST(AudioMixerVolume, MutingAtOnceWritesFlagMixerAndStoreAndTheFrameKeepsIt) {
    VolumeWorld v;
    ASSERT_TRUE(v.load());
    v.w.step();
    // The bool overload is the mute switch. The flag, both effects levels and the stored key are
    // checked before another step, so the call itself must have changed them.
    v.volume().SetSFXVolume(true);
    EXPECT_TRUE(v.volume().isSFXMuted);
    EXPECT_EQ(levels(v.w), (Levels{-4, -80, -80}));
    EXPECT_EQ(stored(v.w, kSfx), 1) << "stored at once, not at the next frame";
    v.w.step();
    EXPECT_EQ(levels(v.w), (Levels{-4, -80, -80}));

    // Unmuting writes the 0 dB step at once; the frame then puts the level back.
    v.volume().SetSFXVolume(false);
    // Music was not muted here, yet the call still writes its 0 dB step: the level goes from -4 to
    // 0, and the next frame brings it back to -4.
    v.volume().SetMusicVolume(false);
    EXPECT_EQ(levels(v.w), (Levels{0, 0, 0}));
    EXPECT_EQ(stored(v.w, kSfx), 0);
    v.w.step();
    EXPECT_EQ(levels(v.w), (Levels{-4, 0, 0}));
}

TEST(AudioMixerVolume, AFlagSetDirectlyIsUndoneByTheNextFrame) {
    VolumeWorld v;
    ASSERT_TRUE(v.load());
    v.w.step();
    // Assigning the field bypasses the setter, so the store still says 0 and the mixer stays at
    // -4. The next frame reads that 0 and clears the flag again.
    v.volume().isMusicMuted = true;
    v.volume().SetMusicVolume(-20.f);
    EXPECT_NEAR(levels(v.w).music, -4, 1e-4) << "the flag alone keeps a level from outside away";
    v.w.step();
    EXPECT_FALSE(v.volume().isMusicMuted);
    EXPECT_NEAR(levels(v.w).music, -4, 1e-4);
    EXPECT_EQ(stored(v.w, kMusic), 0);

    // The same rule in the other direction: with 1 in the store, clearing the flag by hand lasts
    // until the next frame sets it again.
    v.w.prefs().setInt(kSfx, 1);
    v.w.step();
    v.volume().isSFXMuted = false;
    v.w.step();
    EXPECT_TRUE(v.volume().isSFXMuted);
    EXPECT_EQ(levels(v.w), (Levels{-4, -80, -80}));
}

TEST(AudioMixerVolume, CreationReadsTheStoredSwitches) {
    const struct {
        std::optional<int> music, sfx;
        bool musicMuted, sfxMuted;
    } cases[] = {{{}, {}, false, false}, {1, 0, true, false}, {0, 3, false, true}};
    for (const auto& c : cases) {
        TestWorld w;
        if (c.music) w.prefs().setInt(kMusic, *c.music);
        if (c.sfx) w.prefs().setInt(kSfx, *c.sfx);
        // No step follows the load, so the flags below can come from creation alone. The stored 3
        // shows that creation, like the frame, takes a nonzero value as muted.
        ASSERT_TRUE(w.load(scene()));
        const auto* v = w.component<AudioMixerVolume>("Sound");
        EXPECT_EQ(v->isMusicMuted, c.musicMuted);
        EXPECT_EQ(v->isSFXMuted, c.sfxMuted);
    }
}

// The music plays on awake: with music stored off it must not start audible and
// fall silent one frame later, also when the previous scene left the level at 0 dB.
TEST(AudioMixerVolume, SoundsStartedWhileTheSceneIsCreatedStartAtTheStoredLevel) {
    // In each row the leftover level contradicts the stored switch, so a gain taken from the old
    // mixer state fails. The second row expects 10^(-4/20), about 0.631. The first expects a true
    // 0: converting -80 dB plainly gives 0.0001, which is outside the tolerance of 1e-6.
    const struct {
        int musicMute;
        float leftOver;  // what the last scene left in the mixer
        float musicGain;
    } cases[] = {{1, 0, 0.f}, {0, -80, std::pow(10.f, -4.f / 20.f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.musicMute);
        TestWorld w;
        // The mixer is a service of the runtime and exists before a scene does, so its level can
        // be set ahead of the load as an earlier scene would have left it.
        w.runtime().service<AudioMixer>().setFloat("MusicSoundVolume", c.leftOver);
        w.prefs().setInt(kMusic, c.musicMute);
        ASSERT_TRUE(w.load(scene()));
        // plays() records the sounds as they start, each with its gain at that moment. No frame
        // has run yet, so front() shows what the music began with during the load.
        const auto& plays = w.runtime().service<AudioMixer>().plays();
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.front().clip, "music_level");
        EXPECT_NEAR(plays.front().gain, c.musicGain, 1e-6f);
    }
}

TEST(AudioMixerVolume, TheSwitchesCrossSceneLoadsThroughTheStoreOnly) {
    TestWorld w;
    w.setBuildScenes({scene(), scene()});
    ASSERT_TRUE(w.loadBuildScene(0));
    w.step();
    // The mixer outlives the scene, so the -80 at the end could be a leftover. The flag is the
    // stronger proof: it belongs to the second scene's own component, which can know of the mute
    // through the store.
    w.component<AudioMixerVolume>("Sound")->SetMusicVolume(true);
    w.runtime().loadScene(1);
    w.step();
    EXPECT_EQ(w.scene().buildIndex(), 1);
    EXPECT_TRUE(w.component<AudioMixerVolume>("Sound")->isMusicMuted);
    EXPECT_EQ(levels(w), (Levels{-80, 0, 0}));
}

TEST(AudioMixerVolume, AFrameWithNothingChangedLeavesTheStoreClean) {
    VolumeWorld v;
    ASSERT_TRUE(v.load());
    v.w.step();  // the first frame writes both keys and the end of frame flushes them
    ASSERT_FALSE(v.w.prefs().dirty());
    // update() is called directly because a whole step ends with the flush, which would clear the
    // dirty mark and hide a needless write.
    v.volume().update();
    EXPECT_FALSE(v.w.prefs().dirty()) << "an unchanged switch must not be written again";
    // The counter-check: a switch that does change must mark the store dirty, which shows that the
    // check above can fail.
    v.volume().SetMusicVolume(true);
    EXPECT_TRUE(v.w.prefs().dirty());
}

TEST(AudioMixerVolume, BadDesignerDataIsRefusedAtLoad) {
    const std::string mixers = R"("mmSoundManagerAudioMixer": "Effects", "soundManagerMixer": "Music")";
    const struct {
        std::string fields;
        const char* error;
    } cases[] = {
        {mixers + R"(, "musicVolume": 20.5)", "fields/musicVolume: expected a number within -80 ... 20, got 20.5"},
        {mixers + R"(, "sfxVolume": -81)", "fields/sfxVolume: expected a number within -80 ... 20, got -81"},
        {mixers + R"(, "musicVolume": "loud")", "fields/musicVolume: expected a number"},
        {R"("soundManagerMixer": "Music")", "mmSoundManagerAudioMixer"},
        {R"("mmSoundManagerAudioMixer": "Effects")", "soundManagerMixer"},
        {R"("mmSoundManagerAudioMixer": "Effect", "soundManagerMixer": "Music")", "unknown audio mixer 'Effect'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        VolumeWorld v({.volumeFields = c.fields});
        ASSERT_FALSE(v.load());
        ASSERT_FALSE(v.w.loadErrors().empty());
        // Each expected text is a fragment searched for in the first error, so the loader may put
        // the place of the fault around it.
        EXPECT_NE(v.w.loadErrors()[0].find(c.error), std::string::npos) << v.w.loadErrors()[0];
    }
    // The bounds themselves are designer values like any other.
    VolumeWorld edge({.volumeFields = mixers + R"(, "musicVolume": -80, "sfxVolume": 20)"});
    ASSERT_TRUE(edge.load());
    edge.w.step();
    EXPECT_EQ(levels(edge.w), (Levels{-80, 20, 20}));
}

TEST(AudioMixerVolume, SwappedMixersChangeNothingAndSaySoOnce) {
    VolumeWorld v({.volumeFields = R"("mmSoundManagerAudioMixer": "Music", "soundManagerMixer": "Effects")"});
    ASSERT_TRUE(v.load());
    // Both names are known mixers, so the load succeeds and the mistake shows when levels are
    // written. Five frames try all three parameters, none lands, and the mixer keeps 0 dB where
    // music would otherwise read -4.
    v.w.step(5);
    EXPECT_EQ(levels(v.w), (Levels{0, 0, 0}));
    EXPECT_EQ(v.w.errorLines().size(), 3u) << "one line per parameter, not one per frame";
    EXPECT_TRUE(v.w.logged("the Effects audio mixer has no parameter \"MusicSoundVolume\""));
    EXPECT_TRUE(v.w.logged("the Music audio mixer has no parameter \"SfxVolume\""));
    EXPECT_TRUE(v.w.logged("the Music audio mixer has no parameter \"UiVolume\""));
}
