// The pause panel of each shipped level, pressed through its buttons: it stops
// time, its sound switch mutes the level and shows which way it stands, and
// resume lets time run again.
#include "platform/audio/AudioListener.hpp"
#include "platform/ui/Button.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs one pause scenario against the scene of each level number given as parameter. SetUp brings
// the level to a running state, with the freeze over and any opening dialog closed, and the
// helpers then find objects by path in that same world. The body is one sequence, so each check
// relies on the presses before it.
class PausePanel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(GetParam()));
        world.stepSeconds(0.8);  // past the start freeze
        // Level 1 opens with its controls dialog; read it through first.
        const std::string next = "Controls Dialog/Dialog Canvas/Panel/Next";
        // At most ten presses, so a dialog that never closes cannot hang the run; levels without
        // this object skip the loop.
        for (int i = 0; i < 10 && world.find(next) && world.find(next)->activeInHierarchy(); ++i) {
            press(next);
            world.step();
        }
        ASSERT_EQ(world.time().timeScale(), 1.f);
    }
    // A failed assert leaves only this helper, so the caller carries on. The step after the press
    // runs a frame before anything is checked, even at time scale 0.
    void press(const std::string& path) {
        platform::Button* b = world.component<platform::Button>(path);
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->press()) << path;
        world.step();
    }
    bool shown(const std::string& path) const { return world.find(path) && world.find(path)->activeInHierarchy(); }
    // A missing listener reads as false too, which is why the body asserts true before it mutes.
    bool listening() {
        const platform::AudioListener* l = platform::AudioListener::ofMainCamera(world.scene());
        return l && l->enabled();
    }
    testsupport::TestWorld world;
};

TEST_P(PausePanel, StopsTimeMutesWithAVisibleSwitchAndResumes) {
    press("Canvas/HUD/PauseButton");
    EXPECT_TRUE(shown("Canvas/Pause"));
    EXPECT_EQ(world.time().timeScale(), 0.f);

    ASSERT_TRUE(listening());
    EXPECT_TRUE(shown("Canvas/Pause/SoundButton"));
    EXPECT_FALSE(shown("Canvas/Pause/SoundOffButton"));
    press("Canvas/Pause/SoundButton");
    EXPECT_FALSE(listening());
    EXPECT_FALSE(shown("Canvas/Pause/SoundButton"));
    EXPECT_TRUE(shown("Canvas/Pause/SoundOffButton"));
    press("Canvas/Pause/SoundOffButton");
    EXPECT_TRUE(listening());
    EXPECT_TRUE(shown("Canvas/Pause/SoundButton"));
    EXPECT_FALSE(shown("Canvas/Pause/SoundOffButton"));

    press("Canvas/Pause/ResumeButton");
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_EQ(world.time().timeScale(), 1.f);
}

// Numbering starts at 1 because scene 0 is the menu.
INSTANTIATE_TEST_SUITE_P(Levels, PausePanel, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
