// One press is at most one click, and a screen or panel takes only presses made
// after it showed. Played by the real program, headless, with input scripts of
// key presses only: a press that opens a screen must not go on to press that
// screen's selected button in the same frame (which used to ping-pong between
// two screens for ever, or land two screens back), and a press made as a jump
// must not buy the revive or press NEXT on the panel it happens to meet.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using nlohmann::json;

namespace onepress {

constexpr int kReturn = 13, kSpace = 32, kEscape = 27, kControllerA = 330;
// A frozen frame never ends; a healthy run of these lengths takes a second or two.
constexpr int kHangSeconds = 30;

json tap(int frame, int key) {
    return json::array(
        {{{"frame", frame}, {"key", key}, {"down", true}}, {{"frame", frame + 1}, {"key", key}, {"down", false}}});
}
json push(int frame, const char* axis, float value) {
    return json::array(
        {{{"frame", frame}, {"axis", axis}, {"value", value}}, {{"frame", frame + 1}, {"axis", axis}, {"value", 0}}});
}
void append(json& events, const json& more) {
    for (const json& e : more) events.push_back(e);
}

struct OnePressOneClick : ::testing::Test {
    levelrun::Sandbox sandbox{"one-press"};
    OnePressOneClick() { sandbox.timeoutSeconds = kHangSeconds; }
    levelrun::Played play(int scene, int frames, const json& events, const std::vector<std::string>& prefs = {}) {
        return sandbox.playSeeded(scene, frames, sandbox.scriptOf("script.json", events), prefs);
    }
};

struct PressKeys {
    const char* name;
    int open, play;  // the key that opens the character screen, the one that presses its PLAY
};

struct CharactersAndBack : OnePressOneClick, ::testing::WithParamInterface<PressKeys> {};

// Title: Right (CHARACTERS), press, Down (PLAY), press: PLAY shows the title again, once.
TEST_P(CharactersAndBack, PlayOnTheCharacterScreenReturnsToTheTitleAndTheFrameEnds) {
    json events = json::array();
    append(events, push(10, "Horizontal", 1));
    append(events, tap(20, GetParam().open));
    append(events, push(60, "Vertical", -1));
    append(events, tap(90, GetParam().play));
    const auto run = play(0, 200, events);
    ASSERT_FALSE(run.dump.is_discarded()) << "the run did not end";
    EXPECT_TRUE(levelrun::shown(run.dump, "Canvas/Title"));
    EXPECT_FALSE(levelrun::shown(run.dump, "Canvas/CharacterSelect"));
}

INSTANTIATE_TEST_SUITE_P(Keys, CharactersAndBack,
                         ::testing::Values(PressKeys{"ReturnThenSpace", kReturn, kSpace},
                                           PressKeys{"ControllerA", kControllerA, kControllerA}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnePressOneClick, EscapeOnTheCharacterScreenOpenedFromTheMapGoesBackToTheMapOnly) {
    json events = json::array();
    append(events, tap(10, kReturn));          // title: PLAY opens the map
    append(events, push(40, "Vertical", -1));  // map: down to CHARACTERS
    append(events, tap(70, kReturn));          // opens the character screen over the map
    const auto open = play(0, 100, events);
    EXPECT_TRUE(levelrun::shown(open.dump, "Canvas/CharacterSelect"));

    append(events, tap(100, kEscape));
    const auto back = play(0, 130, events);
    ASSERT_FALSE(back.dump.is_discarded()) << "the run did not end";
    EXPECT_FALSE(levelrun::shown(back.dump, "Canvas/CharacterSelect"));
    EXPECT_TRUE(levelrun::shown(back.dump, "Canvas/Map"));
    EXPECT_FALSE(levelrun::shown(back.dump, "Canvas/Title"));
}

// Level 2 with the player running right into the water: the lose panel shows
// during frame 371, its REVIVE preselected; from $8 and the six coins on the way
// the player holds $14, enough for one revive at $5.
constexpr int kLosePanelFrame = 371;

json runIntoTheWater() {
    return json::array({{{"frame", 0}, {"axis", "Horizontal"}, {"value", 1}},
                        {{"frame", 144}, {"button", "Jump"}, {"down", true}},
                        {{"frame", 146}, {"button", "Jump"}, {"down", false}}});
}
json jumpTap(int frame) {
    json t = tap(frame, kSpace);
    append(t, json::array({{{"frame", frame}, {"button", "Jump"}, {"down", true}},
                           {{"frame", frame + 1}, {"button", "Jump"}, {"down", false}}}));
    return t;
}

// A jump tapped in the frame the panel shows, or held from the frame before, was
// made before the panel showed.
TEST_F(OnePressOneClick, AJumpMadeAsTheLosePanelShowsDoesNotPayTheReviveButAFreshPressDoes) {
    for (int frame : {kLosePanelFrame - 1, kLosePanelFrame}) {
        SCOPED_TRACE(frame);
        json events = runIntoTheWater();
        append(events, jumpTap(frame));
        const auto jumped = play(2, kLosePanelFrame + 30, events, {"Money int 8"});
        EXPECT_TRUE(levelrun::shown(jumped.dump, "Canvas/Lose"));
        EXPECT_EQ(jumped.prefs.at("Money"), "14");
        EXPECT_EQ(jumped.prefs.count("Revived"), 0u);

        append(events, tap(kLosePanelFrame + 30, kReturn));
        const auto paid = play(2, kLosePanelFrame + 40, events, {"Money int 8"});
        EXPECT_EQ(paid.prefs.at("Money"), "9");
        EXPECT_EQ(paid.prefs.count("Revived"), 1u);
    }
}

// Level 1 by its winning script: the win panel shows during frame 720, NEXT preselected.
constexpr int kWinPanelFrame = 720;

TEST_F(OnePressOneClick, AKeyPressedAsTheWinPanelShowsDoesNotPressNext) {
    levelrun::Sandbox& s = sandbox;
    for (int key : {kReturn, kSpace})
        for (int frame : {kWinPanelFrame - 1, kWinPanelFrame}) {
            SCOPED_TRACE(std::to_string(key) + " on frame " + std::to_string(frame));
            const std::string script = s.script("level1_win.json", tap(frame, key));
            const auto run = s.playSeeded(1, kWinPanelFrame + 60, script, {});
            EXPECT_EQ(run.dump["scene"]["buildIndex"], 1);
            EXPECT_TRUE(levelrun::shown(run.dump, "Canvas/Win"));
        }
}

// The winning script holds Right from its first frame to its last: the run that
// reached the goal does not walk the win panel's selection off NEXT.
TEST_F(OnePressOneClick, ARightArrowHeldIntoTheWinPanelDoesNotMoveItsSelection) {
    const std::string script = sandbox.script("level1_win.json", json::array());
    const auto run = sandbox.playSeeded(1, kWinPanelFrame + 80, script, {});
    ASSERT_TRUE(levelrun::shown(run.dump, "Canvas/Win"));
    EXPECT_EQ(levelrun::fields(*levelrun::object(run.dump, "Canvas/Win"), "MenuNavigation")["currentIndex"], 0);
    EXPECT_FALSE(levelrun::shown(run.dump, "Canvas/Win/MenuButton/Highlight"));
}

// A tap pressed and let go between two frames: the axis reads at rest again when
// the frame samples it, yet the move and the press both arrive.
TEST_F(OnePressOneClick, ATapBetweenTwoFramesStillMovesAndPresses) {
    const json events = json::array({
        {{"frame", 10}, {"key", 275}, {"down", true}},
        {{"frame", 10}, {"axis", "Horizontal"}, {"value", 1}},
        {{"frame", 10}, {"key", 275}, {"down", false}},
        {{"frame", 10}, {"axis", "Horizontal"}, {"value", 0}},
        {{"frame", 40}, {"key", kReturn}, {"down", true}},
        {{"frame", 40}, {"key", kReturn}, {"down", false}},
    });
    const auto run = play(0, 60, events);
    EXPECT_TRUE(levelrun::shown(run.dump, "Canvas/CharacterSelect")) << "Right selected CHARACTERS, Return pressed it";
}

}  // namespace onepress
