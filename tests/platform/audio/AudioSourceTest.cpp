// Sources on scene objects: what they start and stop, how long a one-shot
// lasts without a sound device, and how scene data naming sounds is checked.
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/reflect/Registry.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Three starting states: Music starts by itself because playOnAwake is on unless the data says
// otherwise, Jump waits for a call, and Later would start by itself but its object is inactive.
const char* kScene = R"({"name": "sources", "objects": [
  {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "music_level", "group": "Music", "loop": true}}]},
  {"name": "Jump", "components": [{"type": "AudioSource", "fields": {"clip": "jump", "playOnAwake": false}}]},
  {"name": "Later", "active": false, "components": [{"type": "AudioSource", "fields": {"clip": "coin"}}]}
]})";

// Counts by owner and not by clip, so the looping music does not disturb the counts taken for
// Jump.
int voicesOf(const AudioMixer& m, const AudioSource& s) {
    int n = 0;
    for (const auto& v : m.voices()) n += v.owner == &s ? 1 : 0;
    return n;
}
}  // namespace

class Sources : public ::testing::Test {
protected:
    // No step follows the load, so a test sees the sources as loading alone leaves them.
    void SetUp() override { ASSERT_TRUE(w.load(kScene)) << (w.loadErrors().empty() ? "" : w.loadErrors()[0]); }
    AudioMixer& mixer() { return w.runtime().service<AudioMixer>(); }
    AudioSource& jump() { return *w.component<AudioSource>("Jump"); }
    TestWorld w;
};

TEST_F(Sources, PlayOnAwakeStartsWhenTheSourceBecomesEnabled) {
    EXPECT_TRUE(w.component<AudioSource>("Music")->isPlaying());
    EXPECT_FALSE(jump().isPlaying()) << "playOnAwake false waits for Play";
    AudioSource& later = *w.component<AudioSource>("Later");
    EXPECT_FALSE(later.isPlaying());
    // Activating the object is enough; the voice exists as soon as the call returns, with no step
    // between.
    w.find("Later")->setActive(true);
    EXPECT_TRUE(later.isPlaying());
}

TEST_F(Sources, AOneShotEndsWhenItsClipWouldHaveEnded) {
    jump().PlayOneShot();  // jump.wav plays 0.19 s
    // A step is 1/60 s by default, so eleven steps fall just short of the clip's 0.19 s and the
    // twelfth passes it.
    w.step(11);            // 0.183 s
    EXPECT_TRUE(jump().isPlaying());
    w.step(1);  // 0.2 s
    EXPECT_FALSE(jump().isPlaying());
    // The ended voice must be gone from the mixer's list, not merely be reported as finished.
    EXPECT_EQ(voicesOf(mixer(), jump()), 0);
}

TEST_F(Sources, ALoopPlaysPastItsLengthUntilStopped) {
    AudioSource& music = *w.component<AudioSource>("Music");
    // Longer than one pass of the clip, so a voice without the loop flag would have ended by now.
    w.stepSeconds(13.0);  // the clip is 12.8 s
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(Sources, PlayRestartsButOneShotsPileUp) {
    jump().Play();
    jump().Play();
    // The second Play replaces the voice of the first. The one-shots below add to it, 1 + 2 = 3,
    // and Stop takes away all three.
    EXPECT_EQ(voicesOf(mixer(), jump()), 1);
    jump().PlayOneShot();
    jump().PlayOneShot();
    EXPECT_EQ(voicesOf(mixer(), jump()), 3);
    jump().Stop();
    EXPECT_EQ(voicesOf(mixer(), jump()), 0);
}

TEST_F(Sources, DisablingSilencesAndADisabledSourcePlaysNothing) {
    jump().Play();
    jump().PlayOneShot();
    w.find("Jump")->setActive(false);
    EXPECT_EQ(voicesOf(mixer(), jump()), 0);
    // Taken after the object went inactive, so an equal count later proves that the refused calls
    // left no play record either.
    const std::size_t plays = mixer().plays().size();
    jump().Play();
    jump().PlayOneShot();
    EXPECT_EQ(mixer().plays().size(), plays);

    w.find("Jump")->setActive(true);
    // The other way to be disabled: the object is active again and the component itself is
    // switched off.
    jump().setEnabled(false);
    jump().Play();
    EXPECT_EQ(mixer().plays().size(), plays);
}

TEST_F(Sources, HooksCanPlayAndStopThem) {
    // Looks the methods up by their registered names, so renaming one in the registration fails
    // here.
    const ComponentType* type = w.registry().find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* name : {"Play", "PlayOneShot", "Stop"}) ASSERT_NE(type->method(name), nullptr) << name;
    type->method("PlayOneShot")->invoke(&jump(), {});
    EXPECT_TRUE(jump().isPlaying());
    type->method("Stop")->invoke(&jump(), {});
    EXPECT_FALSE(jump().isPlaying());
}

TEST_F(Sources, SwitchingBackendKeepsWhatPlays) {
    auto fresh = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before the move, since the mixer owns the backend afterwards; it
    // stays usable while the mixer keeps that backend.
    NullAudioBackend* next = fresh.get();
    mixer().setBackend(std::move(fresh));
    // One voice is expected because Music alone is playing: Jump waits for a call and Later is
    // inactive. The new backend must receive it with its file and its loop flag.
    ASSERT_EQ(next->voices().size(), 1u);
    EXPECT_NE(next->voices()[0].path.find("music_level.ogg"), std::string::npos);
    EXPECT_TRUE(next->voices()[0].loop);
    EXPECT_TRUE(w.component<AudioSource>("Music")->isPlaying());
}

TEST(AudioSourceData, ASoundThatIsNotThereRefusesTheScene) {
    struct Case {
        const char* clip;
        const char* expect;
    };
    // A name is refused when no such sound exists, when it climbs out of the folder, and when it
    // carries the wrong extension: jump.ogg fails although jump.wav is there.
    const Case cases[] = {{"nope", "unknown sound 'nope'"}, {"../build", "unknown sound '../build'"},
                          {"jump.ogg", "unknown sound 'jump.ogg'"}};
    for (const Case& c : cases) {
        TestWorld w;
        const std::string scene = std::string(R"({"name": "s", "objects": [{"name": "A", "components": [)") +
                                  R"({"type": "AudioSource", "fields": {"clip": ")" + c.clip + R"("}}]}]})";
        EXPECT_FALSE(w.load(scene)) << c.clip;
        // The errors are joined because the expected text may stand in any of them.
        std::string all;
        for (const auto& e : w.loadErrors()) all += e + "\n";
        EXPECT_NE(all.find(c.expect), std::string::npos) << all;
    }
}
