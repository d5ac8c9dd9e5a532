// The sound switches: the muted look when a switch is shown with its stored
// switch on, and clicks that change the store and the mixers at once.
#include "audio/ButtonSoundManager.hpp"
#include "audio/SoundScene.hpp"

#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <optional>

using game::AudioMixerVolume;
using game::ButtonSoundManager;
using platform::Button;
using testsupport::TestWorld;
using namespace soundscene;

namespace {
// This asks for the state in the hierarchy, so an active object under a hidden panel counts as not
// active. The path must exist, since the result of find() is not checked.
bool active(TestWorld& w, const std::string& path) { return w.find(path)->activeInHierarchy(); }
}  // namespace

TEST(SoundSwitchLook, TheMutedLookRunsOnceOnlyWhenTheStoredSwitchIsExactlyOne) {
    // The look is stricter than the volume component, for which any nonzero value means muted:
    // here 2 and -1 leave the normal pair showing. In a scene with the component such a value is
    // rewritten as 1 by the first frame.
    const struct {
        std::optional<int> stored;
        int looks;
    } cases[] = {{{}, 0}, {0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    const struct {
        const char* key;
        const char* label;
        const char* switchPath;
    } switches[] = {{"Music_Mute", "Panel/Music/OnButtonMusicFeel", "Panel/Music"},
                    {"SFX_Mute", "Panel/Effects/OnButtonSFXFeel", "Panel/Effects"}};
    for (const auto& s : switches)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(s.key) + " = " + (c.stored ? std::to_string(*c.stored) : "absent"));
            TestWorld w;
            if (c.stored) w.prefs().setInt(s.key, *c.stored);
            // No volume component: it would rewrite the stored value on the first frame.
            ASSERT_TRUE(w.load(scene({.withVolume = false})));
            // No frame is run before the counts are read, so the look must have been applied while
            // the scene loaded.
            EXPECT_EQ(w.hookCount(s.label), c.looks);
            EXPECT_EQ(active(w, std::string(s.switchPath) + "/Off"), c.looks == 1) << "the muted pair shows";
            EXPECT_EQ(active(w, std::string(s.switchPath) + "/On"), c.looks == 0);
        }
}

TEST(SoundSwitchLook, ItRunsAgainEachTimeThePanelOpens) {
    TestWorld w;
    w.prefs().setInt("Music_Mute", 1);
    ASSERT_TRUE(w.load(scene({.switchesActive = false})));
    w.step();
    EXPECT_EQ(w.hookCount("Panel/Music/OnButtonMusicFeel"), 0) << "a hidden switch is left alone";
    EXPECT_EQ(w.hookCount("Panel/Effects/OnButtonSFXFeel"), 0);
    for (int open = 1; open <= 2; ++open) {
        // Activating the panel runs the look at once, with no step in between. The count must
        // equal the number of openings, so hiding the panel must not run it as well.
        w.find("Panel")->setActive(true);
        EXPECT_EQ(w.hookCount("Panel/Music/OnButtonMusicFeel"), open);
        EXPECT_TRUE(active(w, "Panel/Music/Off"));
        w.find("Panel")->setActive(false);
    }
    EXPECT_EQ(w.hookCount("Panel/Effects/OnButtonSFXFeel"), 0) << "effects were never muted";
}

TEST(ButtonSoundManager, FindsTheScenesVolumeComponent) {
    TestWorld w;
    ASSERT_TRUE(w.load(scene()));
    // The scene data gives the manager its four buttons and no volume component, so the manager
    // has to find that reference itself.
    const auto* manager = w.component<ButtonSoundManager>("Panel");
    EXPECT_EQ(manager->audioMixerVolume.get(), w.component<AudioMixerVolume>("Sound"));
}

// Each click, from all sounds on, changes the store and the levels before the
// next frame; the frame then settles them on the designer levels.
TEST(ButtonSoundManager, EachButtonSetsItsSwitchAtOnce) {
    const struct {
        const char* button;
        int music, sfx;  // stored at once
        // Both Off buttons write the 0 dB step, but it shows for music alone: there it differs
        // from the designer level of -4, while the effects level is already 0.
        Levels atOnce;   // before the next frame
        Levels nextFrame;
    } cases[] = {
        {"Panel/Music/On", 1, 0, {-80, 0, 0}, {-80, 0, 0}},
        {"Panel/Effects/On", 0, 1, {-4, -80, -80}, {-4, -80, -80}},
        {"Panel/Music/Off", 0, 0, {0, 0, 0}, {-4, 0, 0}},  // unmuting what was on: 0 dB, then the level
        {"Panel/Effects/Off", 0, 0, {-4, 0, 0}, {-4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TestWorld w;
        ASSERT_TRUE(w.load(scene()));
        // After this frame both keys exist with 0, so the switch that a click leaves alone
        // compares equal to 0 and not as absent.
        w.step();
        w.find(c.button)->setActive(true);  // the Off buttons start hidden
        ASSERT_TRUE(w.component<Button>(c.button)->press());
        EXPECT_EQ(stored(w, "Music_Mute"), c.music);
        EXPECT_EQ(stored(w, "SFX_Mute"), c.sfx);
        EXPECT_EQ(levels(w), c.atOnce) << describe(levels(w));
        w.step();
        EXPECT_EQ(levels(w), c.nextFrame) << describe(levels(w));
    }
}

TEST(ButtonSoundManager, MuteAndUnmuteRoundTripThroughTheShownButtons) {
    TestWorld w;
    ASSERT_TRUE(w.load(scene()));
    w.step();
    ASSERT_TRUE(w.component<Button>("Panel/Music/On")->press());
    EXPECT_TRUE(active(w, "Panel/Music/Off")) << "the designer's click swaps the pair";
    // Several frames run so that the mute is seen to hold, and not merely to survive the frame
    // after the click.
    w.step(3);
    EXPECT_EQ(levels(w), (Levels{-80, 0, 0}));
    // The Off button needs no setActive() here, because the click on On has already shown it.
    ASSERT_TRUE(w.component<Button>("Panel/Music/Off")->press());
    w.step();
    EXPECT_EQ(levels(w), (Levels{-4, 0, 0}));
    EXPECT_EQ(stored(w, "Music_Mute"), 0);
    EXPECT_TRUE(active(w, "Panel/Music/On"));
}

TEST(ButtonSoundManager, WithoutAVolumeComponentTheButtonsChangeNothing) {
    TestWorld w;
    ASSERT_TRUE(w.load(scene({.withVolume = false})));
    w.step();
    // The press still succeeds, since the button itself works without the volume component. What
    // must not happen is a write to the store or an error line.
    ASSERT_TRUE(w.component<Button>("Panel/Music/On")->press());
    EXPECT_FALSE(w.prefs().hasKey("Music_Mute"));
    EXPECT_TRUE(w.errorLines().empty());
}

TEST(ButtonSoundManager, AllFourButtonsAreRequired) {
    const char* fields[] = {"musicButtonOn", "musicButtonOff", "sfxButtonOn", "sfxButtonOff"};
    for (const char* missing : fields) {
        SCOPED_TRACE(missing);
        std::string set;
        // Joins the three references that remain, with a comma before all but the first. The
        // comparison is between pointers and not text, which works because missing is taken from
        // this same array.
        for (const char* f : fields)
            if (f != missing) set += fmt::format(R"({}"{}": "B")", set.empty() ? "" : ", ", f);
        TestWorld w;
        // One object serves as both the manager and the target of every reference, so the left-out
        // field is the sole thing wrong with the scene and exactly one error is expected.
        EXPECT_FALSE(
            w.load(fmt::format(R"({{"name": "s", "objects": [{{"name": "B", "components": [{{"type": "Button"}},
            {{"type": "ButtonSoundManager", "fields": {{{}}}}}]}}]}})",
                               set)));
        ASSERT_EQ(w.loadErrors().size(), 1u);
        EXPECT_NE(w.loadErrors()[0].find(fmt::format("ButtonSoundManager needs the reference '{}'", missing)),
                  std::string::npos)
            << w.loadErrors()[0];
    }
}
