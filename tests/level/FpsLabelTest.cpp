// Each shipped level's frame-rate label: F3 shows and hides it from anywhere in
// the level (the pause panel shown or not), the pause panel's switch does the
// same and always shows the way the label stands, and the keyboard reaches that
// switch from the panel's button row.
#include "menu/MenuTestSupport.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::KeyCode;

namespace {

// Function-key codes are taken as consecutive, so F1 plus two is F3.
constexpr int kF3 = KeyCode::kF1 + 2;
const std::string kLabel = "FPS Display/FPS Label";
const std::string kSwitch = "Canvas/Pause/FPS Toggle";

// The parameter is the build index of a level. Every test gets a fresh world with the label
// hidden, so no toggle carries over from one test or level to the next.
class FpsLabel : public ::testing::TestWithParam<int> {
protected:
    // An ASSERT that fails in here makes GoogleTest skip the test body, so the tests can rely on a
    // loaded level with its label hidden.
    void SetUp() override {
        world.runtime().addInputSource(&keys);
        std::vector<std::string> errors;
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(GetParam()));
        world.stepSeconds(0.8);  // past the start freeze
        ASSERT_FALSE(shown(kLabel)) << "a level starts without the label";
    }
    void tap(int key, int frames = 3) {
        keys.tap(key);
        world.step(frames);
    }
    // Each ASSERT returns from this helper only, so a missing button is never dereferenced but the
    // calling test goes on with its next line.
    void press(const std::string& path) {
        platform::Button* b = world.component<platform::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->press()) << path;
        world.step();
    }
    // Levels without an opening dialog pass straight through, as the loop checks before its first
    // tap. After ten taps a dialog that will not close fails the ASSERT instead of hanging the
    // test.
    void readTheDialogThrough() {
        for (int i = 0; i < 10 && shown("Controls Dialog/Dialog Canvas/Panel"); ++i) tap(KeyCode::kReturn);
        ASSERT_FALSE(shown("Controls Dialog/Dialog Canvas/Panel"));
    }
    // A path that finds nothing counts as hidden, so EXPECT_FALSE(shown(...)) also passes for an
    // object that does not exist.
    bool shown(const std::string& path) const { return world.find(path) && world.find(path)->activeInHierarchy(); }
    // The switch offers the opposite of what the label does, also while its panel is hidden.
    void expectSwitchFollows(bool labelShown) {
        EXPECT_EQ(shown(kLabel), labelShown);
        // activeSelf() ignores the parents. With the pause panel closed, activeInHierarchy() would
        // be false for both halves and tell nothing about the switch.
        EXPECT_EQ(world.find(kSwitch + "/Show FPS")->activeSelf(), !labelShown);
        EXPECT_EQ(world.find(kSwitch + "/Hide FPS")->activeSelf(), labelShown);
    }
    menutest::KeyTap keys;  // outlives the world that polls it
    testsupport::TestWorld world;
};

}  // namespace

TEST_P(FpsLabel, F3TogglesTheLabelWhilePlayingAndWhilePaused) {
    // Level 1's opening dialog is up: F3 works under it too.
    tap(kF3);
    expectSwitchFollows(true);
    // rfind with start 0 can only match at the very beginning, so this checks the prefix and
    // leaves the changing number open.
    EXPECT_EQ(world.component<platform::Text>(kLabel)->text().rfind("FPS: ", 0), 0u)
        << world.component<platform::Text>(kLabel)->text();
    tap(kF3);
    expectSwitchFollows(false);

    readTheDialogThrough();
    tap(KeyCode::kEscape);
    ASSERT_TRUE(shown("Canvas/Pause"));
    tap(kF3);
    expectSwitchFollows(true);
    EXPECT_TRUE(shown(kSwitch + "/Hide FPS"));
    tap(kF3);
    expectSwitchFollows(false);
    EXPECT_TRUE(shown(kSwitch + "/Show FPS"));
    tap(kF3);
    tap(KeyCode::kEscape);
    ASSERT_FALSE(shown("Canvas/Pause"));
    EXPECT_TRUE(shown(kLabel)) << "closing the panel leaves the label as it was";
    EXPECT_EQ(world.time().timeScale(), 1.f);
}

TEST_P(FpsLabel, ThePausePanelSwitchShowsAndHidesTheLabel) {
    readTheDialogThrough();
    press("Canvas/HUD/PauseButton");
    ASSERT_TRUE(shown("Canvas/Pause"));
    press(kSwitch + "/Show FPS");
    expectSwitchFollows(true);
    press(kSwitch + "/Hide FPS");
    expectSwitchFollows(false);
    // Each press swaps the two halves, so the next one has to name the other half. This last one
    // leaves the label on to see that resuming keeps it.
    press(kSwitch + "/Show FPS");
    press("Canvas/Pause/ResumeButton");
    EXPECT_TRUE(shown(kLabel));
    EXPECT_EQ(world.time().timeScale(), 1.f);
}

TEST_P(FpsLabel, TheKeyboardReachesTheSwitchAboveTheButtonRow) {
    readTheDialogThrough();
    tap(KeyCode::kEscape);
    ASSERT_TRUE(shown("Canvas/Pause/ResumeButton/Highlight"));
    // One frame with the axis up and one with it back at zero make a single move, from the resume
    // button up to the switch.
    world.input().setAxis("Vertical", 1);
    world.step();
    world.input().setAxis("Vertical", 0);
    world.step();
    EXPECT_TRUE(shown(kSwitch + "/Highlight"));
    EXPECT_FALSE(shown("Canvas/Pause/ResumeButton/Highlight"));
    // Return switches the label on and Space off again without a move between, so the highlight
    // must survive the swap of the two halves.
    tap(KeyCode::kReturn);
    expectSwitchFollows(true);
    tap(KeyCode::kSpace);
    expectSwitchFollows(false);
    world.stepSeconds(0.5);  // the navigation's delay between moves, in real time
    world.input().setAxis("Vertical", -1);
    world.step();
    world.input().setAxis("Vertical", 0);
    world.step();
    EXPECT_FALSE(shown(kSwitch + "/Highlight"));
    EXPECT_TRUE(shown("Canvas/Pause/ResumeButton/Highlight"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FpsLabel, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The real program, headless, from an input script: the label's state is read back from the dump.
#include "level/LevelRun.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// keyTap(60, kF3) gives a press at frame 60 and the release at frame 61.
nlohmann::json keyTap(int frame, int key) {
    return nlohmann::json::array(
        {{{"frame", frame}, {"key", key}, {"down", true}}, {{"frame", frame + 1}, {"key", key}, {"down", false}}});
}
nlohmann::json click(int frame, const std::string& path) {
    return nlohmann::json::array({{{"frame", frame}, {"click", path}}});
}

}  // namespace

TEST(FpsLabelRun, F3AndThePausePanelSwitchShowAndHideTheLabelInTheDump) {
    struct Case {
        const char* what;
        int level;
        std::vector<nlohmann::json> steps;  // each an array of events
        bool paused, labelShown;
    };
    const std::vector<Case> cases = {
        {"F3 under level 1's opening dialog", 1, {keyTap(60, kF3)}, false, true},
        {"F3 twice", 1, {keyTap(60, kF3), keyTap(70, kF3)}, false, false},
        {"the panel's switch", 2, {keyTap(60, KeyCode::kEscape), click(66, kSwitch + "/Show FPS")}, true, true},
        {"F3 on, the switch off",
         2,
         {keyTap(60, kF3), keyTap(64, KeyCode::kEscape), click(70, kSwitch + "/Hide FPS")},
         true,
         false},
    };
    levelrun::Sandbox sandbox("fps-label-run");
    const std::string script = ::testing::TempDir() + "fps-label-run.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json events = nlohmann::json::array();
        for (const nlohmann::json& step : c.steps)
            for (const nlohmann::json& e : step) events.push_back(e);
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before the run starts. Opening it again truncates what the case before left
        // there.
        std::ofstream(script) << nlohmann::json{{"events", events}}.dump();
        const levelrun::Played run = sandbox.play(c.level, 90, script, c.level);
        ASSERT_FALSE(run.dump.is_null());
        EXPECT_EQ(levelrun::shown(run.dump, "Canvas/Pause"), c.paused);
        EXPECT_EQ(levelrun::shown(run.dump, kLabel), c.labelShown);
        // The halves sit under the pause panel, so their visibility means something only while it
        // is open.
        if (c.paused) {
            EXPECT_EQ(levelrun::shown(run.dump, kSwitch + "/Hide FPS"), c.labelShown);
            EXPECT_EQ(levelrun::shown(run.dump, kSwitch + "/Show FPS"), !c.labelShown);
        }
        if (c.labelShown) {
            EXPECT_EQ(levelrun::label(run.dump, kLabel).rfind("FPS: ", 0), 0u);
        }
    }
}
