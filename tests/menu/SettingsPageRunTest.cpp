// The options' second page played by the real program, headless: a reset of the progress asks
// first, and once confirmed leaves the store a first start with the same settings would leave.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using levelrun::shown;
using nlohmann::json;

namespace {

const std::string kResetPage = "Canvas/Options/Settings Page";

// The player's settings, the controls page's bindings among them (runtime preferences).
const std::vector<std::string> kKeptSettings = {"Language string French",
                                                "Music_Mute int 1",
                                                "SFX_Mute int 0",
                                                "platform.musicVolume int 3",
                                                "platform.effectsVolume int 7",
                                                "platform.fullscreen int 1",
                                                "platform.controls.jump string key:106"};
// Progress of every kind the game keeps.
const std::vector<std::string> kGameProgress = {"Level int 4",
                                                "NewMapUnlocked int 1",
                                                "Money int 120",
                                                "Income int 2",
                                                "Ch3 int 1",
                                                "CurrentPlayer int 3",
                                                "Revived int 1",
                                                "CheckpointX float 3.5",
                                                "LastMenu int 3",
                                                "CurrentScene int 2",
                                                "Stats.2.BestSteps int 1002",
                                                "Stats.2.Deaths int 5",
                                                "Stats.2.CoinsPresent int 6"};

// The settings come first and the progress after them, so a store seeded with this list differs
// from one seeded with kKeptSettings alone by exactly the progress a reset has to remove.
std::vector<std::string> settingsAndProgress() {
    std::vector<std::string> all = kKeptSettings;
    all.insert(all.end(), kGameProgress.begin(), kGameProgress.end());
    return all;
}

// The four clicks are 20 frames apart, which gives each screen time to open before the next click
// looks for its button. The answer is the name of a button under the confirmation, "Cancel" or
// "Confirm", and it has to stay the last element because a caller drops it by its index.
json answeringTheConfirmation(const std::string& answer) {
    return json::array({{{"frame", 10}, {"click", "Canvas/Title/Buttons/Options"}},
                        {{"frame", 30}, {"click", "Canvas/Options/Settings Button"}},
                        {{"frame", 50}, {"click", kResetPage + "/Reset"}},
                        {{"frame", 70}, {"click", kResetPage + "/Confirmation/" + answer}}});
}

}  // namespace

TEST(SettingsPageRun, ResetProgressAsksFirstAndCancellingKeepsEverything) {
    const levelrun::Sandbox sandbox("reset-cancel");
    json asked = answeringTheConfirmation("Cancel");
    // Index 3 is the click at frame 70 that answers the question. Without it the script ends with
    // the Reset click at frame 50 and the question stays open, which the Escape runs below build
    // on as well.
    asked.erase(3);
    // Sixty frames end the run ten frames after the Reset click, with the question still on the
    // screen.
    const levelrun::Played question =
        sandbox.playSeeded(0, 60, sandbox.scriptOf("ask.json", asked), settingsAndProgress());
    EXPECT_TRUE(shown(question.dump, kResetPage + "/Confirmation"));
    EXPECT_FALSE(shown(question.dump, kResetPage + "/Navigation")) << "the page's keys rest while it asks";
    EXPECT_EQ(question.prefs.at("Money"), "120");

    // The answer is clicked at frame 70, so 90 frames leave the page 20 more to close the question
    // and bring its keys back.
    const levelrun::Played cancelled = sandbox.playSeeded(
        0, 90, sandbox.scriptOf("cancel.json", answeringTheConfirmation("Cancel")), settingsAndProgress());
    EXPECT_FALSE(shown(cancelled.dump, kResetPage + "/Confirmation"));
    EXPECT_TRUE(shown(cancelled.dump, kResetPage + "/Navigation"));
    // The keys are of different kinds, an int, a per-level statistic and a float among them, so a
    // reset that ran for just one kind would show here too.
    for (const char* key : {"Money", "Level", "Ch3", "Stats.2.BestSteps", "CheckpointX"})
        EXPECT_TRUE(cancelled.prefs.count(key)) << key << " went without a confirmation";

    // Escape answers the question with CANCEL, then closes the page onto the options again.
    json escapes = asked;
    // Each Escape is a press and a release one frame later: down at 60 and up at 61, then down at
    // 80 and up at 81. The release is needed for the second press to count as a new one.
    for (int frame : {60, 80}) {
        escapes.push_back({{"frame", frame}, {"key", 27}, {"down", true}});
        escapes.push_back({{"frame", frame + 1}, {"key", 27}, {"down", false}});
    }
    // Both runs get the same events and differ in length. Stopping at 70 falls between the two
    // presses, so this run shows what the first Escape does alone: the question is gone and the
    // page is still open.
    const levelrun::Played first =
        sandbox.playSeeded(0, 70, sandbox.scriptOf("esc1.json", escapes), settingsAndProgress());
    EXPECT_FALSE(shown(first.dump, kResetPage + "/Confirmation"));
    EXPECT_TRUE(shown(first.dump, kResetPage));
    // Ninety frames include the second press at 80, which closes the page itself.
    const levelrun::Played second =
        sandbox.playSeeded(0, 90, sandbox.scriptOf("esc2.json", escapes), settingsAndProgress());
    EXPECT_FALSE(shown(second.dump, kResetPage));
    EXPECT_TRUE(shown(second.dump, "Canvas/Options"));
    EXPECT_TRUE(shown(second.dump, "Canvas/Options/Navigation")) << "the options' keys are back";
    EXPECT_EQ(second.prefs.at("Money"), "120");
}

TEST(SettingsPageRun, ConfirmedResetLeavesTheStoreOfAFirstStartWithTheSameSettings) {
    const levelrun::Sandbox sandbox("reset-confirm");
    const int afterReset = 50;  // menu frames after the reset, in settingsAndProgress runs
    // The Confirm click comes at frame 70, the 71st frame counted from 0, so 71 + 50 = 121 frames
    // give the restarted menu the same 50 frames as the fresh run below. Keep the 71 in step with
    // the click's frame, or the two stores are compared at different ages.
    const levelrun::Played reset = sandbox.playSeeded(
        0, 71 + afterReset, sandbox.scriptOf("reset.json", answeringTheConfirmation("Confirm")), settingsAndProgress());
    EXPECT_TRUE(shown(reset.dump, "Canvas/Title")) << "the menu starts again";
    EXPECT_FALSE(shown(reset.dump, "Canvas/Options"));

    // The yardstick is a real run and not the list of kept settings, because starting the menu
    // writes keys of its own: Level ends up as 1 here although kKeptSettings has no Level.
    const levelrun::Played fresh =
        sandbox.playSeeded(0, afterReset, sandbox.scriptOf("none.json", json::array()), kKeptSettings);
    // Comparing the whole stores catches a leftover key that nobody thought to name. The single
    // checks below are still needed, since equality alone would also hold if both runs had lost
    // the settings.
    EXPECT_EQ(reset.prefs, fresh.prefs);
    EXPECT_EQ(reset.prefs.at("Language"), "French");
    EXPECT_EQ(reset.prefs.at("Music_Mute"), "1");
    EXPECT_EQ(reset.prefs.at("platform.musicVolume"), "3");
    EXPECT_EQ(reset.prefs.at("platform.controls.jump"), "key:106");
    EXPECT_EQ(reset.prefs.at("Level"), "1") << "a first start opens level 1 again";
    EXPECT_FALSE(reset.prefs.count("Money"));
    EXPECT_FALSE(reset.prefs.count("Ch3"));
    EXPECT_FALSE(reset.prefs.count("Stats.2.BestSteps"));
}

// The page covers the whole options screen: a tap where one of the options' own buttons stands
// (in canvas units, the 1920 x 1080 reference, origin at the bottom left) reaches none of them.
TEST(SettingsPageRun, ATapWhereAnOptionsButtonStandsUnderThePagePressesNothing) {
    const levelrun::Sandbox sandbox("page-covers");
    struct Place {
        const char* button;
        int x, y;
    };
    // The name serves the failure trace; the coordinates alone decide where the tap lands, so they
    // have to follow the buttons if the options screen is laid out anew.
    for (const Place& place : {Place{"Controls Button", 1750, 960}, Place{"Settings Button", 340, 960}}) {
        SCOPED_TRACE(place.button);
        // The first two events name their button by path, but the tap is given as a position, so
        // what lies on top at that point decides who receives it. Down at 50 and up at 52 on the
        // same spot make a plain press.
        const json taps = json::array({{{"frame", 10}, {"click", "Canvas/Title/Buttons/Options"}},
                                       {{"frame", 30}, {"click", "Canvas/Options/Settings Button"}},
                                       {{"frame", 50}, {"pointer", "down"}, {"x", place.x}, {"y", place.y}},
                                       {{"frame", 52}, {"pointer", "up"}, {"x", place.x}, {"y", place.y}}});
        // The run goes on for 28 frames after the release at 52, so a page opened by mistake would
        // have had time to appear.
        const levelrun::Played run = sandbox.playSeeded(0, 80, sandbox.scriptOf("tap.json", taps), {});
        EXPECT_TRUE(shown(run.dump, kResetPage));
        EXPECT_TRUE(shown(run.dump, kResetPage + "/Navigation"));
        EXPECT_FALSE(shown(run.dump, "Canvas/Options/Controls")) << "the controls page opened under the settings";
        EXPECT_FALSE(shown(run.dump, "Canvas/Options/Navigation"));
    }
}
