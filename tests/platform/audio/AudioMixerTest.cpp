// The mixer's levels: decibels to gains, the three exposed parameters, and the
// main camera's listener flag that silences everything. Voices are checked on
// the silent backend, which keeps what a device would play.
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Decibels.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Exists so that scene data can fill an AudioMixerRef field. The data-checking test loads scenes
// naming this component and reads the loader's verdict on the value.
struct MixerHolder : Component {
    AudioMixerRef mixer;
};
}  // namespace

// The strings here are the names scene text uses: a scene finds the type as "MixerHolder" and its
// field as "mixer", so renaming either one breaks the JSON built in NamesInDataAreCheckedAtLoad.
PLATFORM_REGISTER(AudioMixerTestComponents) { r.component<MixerHolder>("MixerHolder").field("mixer", &MixerHolder::mixer); }

TEST(Decibels, GainIsTenToTheLevelOverTwenty) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(dB/20): 20 dB gives 10 and -20 dB gives 0.1. Just above the floor, -79.9 dB
    // still gives 10^-3.995, about 1.0116e-4, but from -80 dB down the gain is zero and not the
    // 1e-4 the formula would yield.
    const Case cases[] = {
        {0, 1},           {20, 10},           {-20, 0.1f},         {-6.0206f, 0.5f}, {-40, 0.01f},
        {-79.9f, 1.0116e-4f}, {-80, 0},       {-80.01f, 0},        {-200, 0},
    };
    // The tolerance is a thousandth of the expected gain plus a tiny absolute part. For the rows
    // expecting 0 just 1e-9 remains, so a gain of 1e-4 at -80 dB would fail.
    for (const Case& c : cases) EXPECT_NEAR(decibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
    // NaN compares false with every number, so a plain "below -80" test would let it through; the
    // conversion has to turn it into silence instead of passing NaN on to the gains.
    EXPECT_EQ(decibelsToGain(std::nanf("")), 0.0f);
}

TEST(AudioMixer, EachParameterDrivesItsOwnGroup) {
    TestWorld w;
    AudioMixer& m = w.runtime().service<AudioMixer>();
    const struct {
        const char* parameter;
        AudioGroup group;
    } table[] = {{"MusicSoundVolume", AudioGroup::Music}, {"SfxVolume", AudioGroup::Sfx}, {"UiVolume", AudioGroup::Ui}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.parameter);
        EXPECT_TRUE(m.setFloat(row.parameter, -20));
        float db = 0;
        EXPECT_TRUE(m.getFloat(row.parameter, db));
        EXPECT_EQ(db, -20);
        EXPECT_NEAR(m.groupGain(row.group), 0.1f, 1e-6f);
        // The groups not being driven must sit at exactly 1, which shows that a write does not
        // leak from one group to another.
        for (const auto& other : table) {
            if (other.group != row.group) {
                EXPECT_EQ(m.groupGain(other.group), 1.0f) << other.parameter;
            }
        }
        // Back to 0 dB, a gain of 1. Without this the next row would find this group still at 0.1
        // and its check of the other groups would fail.
        EXPECT_TRUE(m.setFloat(row.parameter, 0));
    }
}

TEST(AudioMixer, UnknownParameterIsRefusedAndReportedOnce) {
    TestWorld w;
    AudioMixer& m = w.runtime().service<AudioMixer>();
    EXPECT_FALSE(m.setFloat("MasterVolume", -10));
    // The same refused write again: together with the refused read below it makes three failures,
    // yet one error line is expected.
    EXPECT_FALSE(m.setFloat("MasterVolume", -10));
    float db = 123;
    EXPECT_FALSE(m.getFloat("MasterVolume", db));
    // A refused read leaves the caller's variable as it was, so callers can preset a fallback
    // value.
    EXPECT_EQ(db, 123);
    ASSERT_EQ(w.errorLines().size(), 1u);
    EXPECT_NE(w.errorLines()[0].find("MasterVolume"), std::string::npos);
    // The refused writes must not have landed on some group by accident; each one still has its
    // starting gain of 1.
    for (int g = 0; g < kAudioGroupCount; ++g) EXPECT_EQ(m.groupGain(static_cast<AudioGroup>(g)), 1.0f);
}

// Every group belongs to one of the two mixers; a write through the other mixer,
// or through none, leaves the level as it was and is said once.
TEST(AudioMixer, EachMixerTakesOnlyItsOwnParameters) {
    // A default-constructed reference names no mixer, so it stands for a field that scene data
    // left unset.
    const AudioMixerRef music(AudioMixerId::Music), effects(AudioMixerId::Effects), unset;
    const struct {
        const AudioMixerRef* mixer;
        const char* parameter;
        AudioGroup group;
        bool accepted;
    } table[] = {
        {&music, "MusicSoundVolume", AudioGroup::Music, true}, {&effects, "SfxVolume", AudioGroup::Sfx, true},
        {&effects, "UiVolume", AudioGroup::Ui, true},          {&effects, "MusicSoundVolume", AudioGroup::Music, false},
        {&music, "SfxVolume", AudioGroup::Sfx, false},         {&music, "UiVolume", AudioGroup::Ui, false},
        {&unset, "SfxVolume", AudioGroup::Sfx, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.mixer->name) + " " + row.parameter);
        // A fresh world for each row starts the levels at 0 dB and the error log empty, so the
        // count of error lines below belongs to this row alone.
        TestWorld w;
        AudioMixer& m = w.runtime().service<AudioMixer>();
        EXPECT_EQ(m.setFloat(*row.mixer, row.parameter, -30), row.accepted);
        // The write is repeated so that the error count can tell a report made once from one made
        // on each call.
        EXPECT_EQ(m.setFloat(*row.mixer, row.parameter, -30), row.accepted);
        EXPECT_EQ(m.groupDecibels(row.group), row.accepted ? -30.0f : 0.0f);
        // 5 is a marker no row writes. It must survive a refused read and be replaced by -30 on an
        // accepted one.
        float db = 5;
        EXPECT_EQ(m.getFloat(*row.mixer, row.parameter, db), row.accepted);
        EXPECT_EQ(db, row.accepted ? -30.0f : 5.0f);
        ASSERT_EQ(w.errorLines().size(), row.accepted ? 0u : 1u) << "said once, not every frame";
        if (!row.accepted) {
            EXPECT_NE(w.errorLines()[0].find(row.parameter), std::string::npos);
        }
    }
}

TEST(AudioMixerRef, NamesInDataAreCheckedAtLoad) {
    const struct {
        const char* value;
        const char* error;  // "" when the scene loads
    } table[] = {
        {R"("Music")", ""}, {R"("Effects")", ""}, {"null", ""},
        {R"("Master")", "unknown audio mixer 'Master' (there are Music and Effects)"},
        {"3", "expected an audio mixer name (string)"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.value);
        TestWorld w;
        // The value is pasted into the JSON as it stands, so a row meaning a string carries its
        // own quotes, while null and 3 reach the loader as a null and a number.
        const bool loaded = w.load(std::string(R"({"name": "m", "objects": [{"name": "A", "components": [)"
                                               R"({"type": "MixerHolder", "fields": {"mixer": )") +
                                   row.value + "}}]}]}");
        // An empty error text means the scene must load; the first character being the terminator
        // is the test for that.
        EXPECT_EQ(loaded, *row.error == 0);
        if (*row.error) {
            ASSERT_FALSE(w.loadErrors().empty());
            EXPECT_NE(w.loadErrors()[0].find(row.error), std::string::npos) << w.loadErrors()[0];
        }
    }
}

namespace {
// A camera with a listener, and one source per group; volume 0.5 on the effects.
const char* kScene = R"({"name": "audio", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
  {"name": "Music", "components": [{"type": "AudioSource",
     "fields": {"clip": "music_level", "group": "Music", "loop": true}}]},
  {"name": "Jump", "components": [{"type": "AudioSource",
     "fields": {"clip": "jump.wav", "group": "Sfx", "volume": 0.5, "playOnAwake": false}}]},
  {"name": "Click", "components": [{"type": "AudioSource",
     "fields": {"clip": "click", "group": "Ui", "playOnAwake": false}}]}
]})";

// Finds the first voice playing the clip, or null when there is none. The pointer leads into the
// mixer's own list, so the tests look the voice up again after a step instead of keeping it.
const AudioMixer::Voice* voiceOf(const AudioMixer& m, const std::string& clip) {
    for (const auto& v : m.voices())
        if (v.clip == clip) return &v;
    return nullptr;
}
}  // namespace

class MixerScene : public ::testing::Test {
protected:
    // The step after loading completes one frame, so that voices started by playOnAwake have been
    // through a level update before a test looks at them.
    void SetUp() override {
        ASSERT_TRUE(w.load(kScene)) << (w.loadErrors().empty() ? "" : w.loadErrors()[0]);
        w.step();
    }
    AudioMixer& mixer() { return w.runtime().service<AudioMixer>(); }
    // Dereferences without a check: the path must name an object in the scene that carries an
    // AudioSource.
    AudioSource& source(const char* path) { return *w.component<AudioSource>(path); }
    TestWorld w;
};

TEST_F(MixerScene, PlayRecordsClipGroupAndEffectiveGain) {
    // The level is set before Play and no step follows, so the recorded gain must already include
    // the group's level at the moment of starting.
    mixer().setFloat("SfxVolume", -6.0206f);
    source("Jump").Play();
    ASSERT_FALSE(mixer().plays().empty());
    const AudioMixer::PlayRecord& r = mixer().plays().back();
    EXPECT_EQ(r.clip, "jump.wav");
    EXPECT_EQ(r.group, AudioGroup::Sfx);
    EXPECT_NEAR(r.gain, 0.25f, 1e-4f);  // volume 0.5 x -6 dB
    const auto* v = voiceOf(mixer(), "jump.wav");
    ASSERT_NE(v, nullptr);
    // The voice keeps the clip name as the scene wrote it, while its path points at the file found
    // for it under sounds/.
    EXPECT_NE(v->path->find("sounds/jump.wav"), std::string::npos);
}

TEST_F(MixerScene, LevelChangesReachPlayingVoicesAtTheEndOfTheFrame) {
    const auto* music = voiceOf(mixer(), "music_level");
    ASSERT_NE(music, nullptr) << "playOnAwake starts the music";
    EXPECT_EQ(music->gain, 1.0f);
    mixer().setFloat("MusicSoundVolume", -4);
    w.step();
    // -4 dB is 10^(-4/20) = 10^-0.2, about 0.631. The source's volume is 1, so the voice's gain is
    // the group's gain alone.
    EXPECT_NEAR(voiceOf(mixer(), "music_level")->gain, std::pow(10.0f, -0.2f), 1e-5f);
    // -80 dB is the floor where the gain becomes exactly zero, which is why the next check can
    // compare for equality.
    mixer().setFloat("MusicSoundVolume", -80);
    w.step();
    EXPECT_EQ(voiceOf(mixer(), "music_level")->gain, 0.0f);
    EXPECT_TRUE(source("Music").isPlaying()) << "a silent voice still plays on";
}

TEST_F(MixerScene, DisabledListenerSilencesEveryGroupUntilEnabledAgain) {
    AudioListener* listener = AudioListener::ofMainCamera(w.scene());
    ASSERT_NE(listener, nullptr);
    listener->setEnabled(false);
    // The flag is seen at once, before any step; the gain of a voice already playing is checked
    // after the frame has ended.
    EXPECT_FALSE(mixer().listenerEnabled());
    w.step();
    EXPECT_EQ(voiceOf(mixer(), "music_level")->gain, 0.0f);
    // No step follows this call, so the zero gain must come from the start itself and not from the
    // update at the end of a frame.
    source("Click").PlayOneShot();
    EXPECT_EQ(mixer().plays().back().gain, 0.0f) << "a sound started while silenced starts silent";
    for (int g = 0; g < kAudioGroupCount; ++g) EXPECT_EQ(mixer().effectiveGain(static_cast<AudioGroup>(g), 1), 0.0f);

    listener->setEnabled(true);
    w.step();
    // Silencing neither stopped the music nor changed its group's level, so the old gain of 1
    // comes back without another Play.
    EXPECT_EQ(voiceOf(mixer(), "music_level")->gain, 1.0f);
}

TEST_F(MixerScene, OnlyTheMainCamerasListenerCounts) {
    // A second camera, created later and untagged, is not the main one.
    SceneObject& other = w.scene().spawnObject("Other Camera");
    other.addComponent<Camera>();
    // This listener is off on purpose: if the mixer asked any listener in the scene, the next
    // check would find the sound disabled.
    other.addComponent<AudioListener>().setEnabled(false);
    EXPECT_TRUE(mixer().listenerEnabled());
    EXPECT_EQ(AudioListener::ofMainCamera(w.scene()), w.component<AudioListener>("Main Camera"));
}

TEST(AudioMixerListener, NoListenerOnTheCameraMeansAudible) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"name": "a", "objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})"));
    w.step();
    // A missing listener is not the same as a disabled one. The lookup gives null, and the mixer
    // must read that as enabled, leaving 0.8 times the group's gain of 1.
    EXPECT_EQ(AudioListener::ofMainCamera(w.scene()), nullptr);
    EXPECT_TRUE(w.runtime().service<AudioMixer>().listenerEnabled());
    EXPECT_EQ(w.runtime().service<AudioMixer>().effectiveGain(AudioGroup::Sfx, 0.8f), 0.8f);
}
