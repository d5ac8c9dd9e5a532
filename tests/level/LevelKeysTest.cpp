// Each shipped level's panels answer the keyboard and a controller: Escape or
// Start opens and closes the pause panel (not while a dialog covers the
// screen), the press keys press the selected button, the highlight follows the
// selection, and the buttons that must not be pressed twice are guarded.
#include "menu/ButtonDelay.hpp"
#include "menu/ButtonDelayManager.hpp"
#include "menu/MenuTestSupport.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::KeyCode;

namespace {

constexpr int kStart = KeyCode::joystickButton(7);

class LevelKeys : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        world.runtime().addInputSource(&keys);
        std::vector<std::string> errors;
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(GetParam()));
        world.stepSeconds(0.8);  // past the start freeze
    }
    void tap(int key, int frames = 3) {
        keys.tap(key);
        world.step(frames);
    }
    bool shown(const std::string& path) const { return world.find(path) && world.find(path)->activeInHierarchy(); }
    menutest::KeyTap keys;  // outlives the world that polls it
    testsupport::TestWorld world;
};

}  // namespace

TEST_P(LevelKeys, EscapeAndStartOpenAndCloseThePausePanel) {
    const std::string dialog = "Controls Dialog/Dialog Canvas/Panel";
    if (shown(dialog)) {
        tap(KeyCode::kEscape);  // the dialog covers the pause button: no pause under it
        EXPECT_FALSE(shown("Canvas/Pause"));
        for (int i = 0; i < 3; ++i) tap(KeyCode::kReturn);
        ASSERT_FALSE(shown(dialog));
    }
    ASSERT_EQ(world.time().timeScale(), 1.f);
    for (int key : {KeyCode::kEscape, kStart}) {
        SCOPED_TRACE(key);
        tap(key);
        EXPECT_TRUE(shown("Canvas/Pause"));
        EXPECT_EQ(world.time().timeScale(), 0.f);
        tap(key);
        EXPECT_FALSE(shown("Canvas/Pause"));
        EXPECT_EQ(world.time().timeScale(), 1.f);
    }
}

TEST_P(LevelKeys, ThePausePanelIsNavigatedWithTheStickAndPressedWithButtonZero) {
    if (shown("Controls Dialog/Dialog Canvas/Panel"))
        for (int i = 0; i < 3; ++i) tap(KeyCode::kJoystickButton0);
    tap(kStart);
    ASSERT_TRUE(shown("Canvas/Pause"));
    EXPECT_TRUE(shown("Canvas/Pause/ResumeButton/Highlight"));
    world.input().setAxis("Horizontal", -1);  // left from RESUME wraps to the sound switch, while the game is frozen
    world.step();
    world.input().setAxis("Horizontal", 0);
    world.step();
    EXPECT_FALSE(shown("Canvas/Pause/ResumeButton/Highlight"));
    EXPECT_TRUE(shown("Canvas/Pause/SoundButton/Highlight"));
    // Held right, it moves on every half second of real time: RESUME, then RESTART.
    world.input().setAxis("Horizontal", 1);
    world.stepSeconds(1.05);
    world.input().setAxis("Horizontal", 0);
    EXPECT_TRUE(shown("Canvas/Pause/RestartButton/Highlight"));
    world.stepSeconds(0.5);
    world.input().setAxis("Horizontal", -1);
    world.step();
    world.input().setAxis("Horizontal", 0);
    EXPECT_TRUE(shown("Canvas/Pause/ResumeButton/Highlight"));
    tap(KeyCode::kJoystickButton0);
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_EQ(world.time().timeScale(), 1.f);
}

TEST_P(LevelKeys, TheKeyboardSwitchesTheSoundBothWaysWithoutLosingTheSelection) {
    if (shown("Controls Dialog/Dialog Canvas/Panel"))
        for (int i = 0; i < 3; ++i) tap(KeyCode::kReturn);
    tap(KeyCode::kEscape);
    ASSERT_TRUE(shown("Canvas/Pause"));
    world.input().setAxis("Horizontal", -1);  // RESUME → the sound switch at the row's end
    world.step();
    world.input().setAxis("Horizontal", 0);
    world.step();
    auto listening = [&] {
        const platform::AudioListener* l = platform::AudioListener::ofMainCamera(world.scene());
        return l && l->enabled();
    };
    ASSERT_TRUE(listening());
    // Return mutes, the "off" twin takes the place and the selection; Return again sounds.
    for (const bool mutedAfter : {true, false, true}) {
        SCOPED_TRACE(mutedAfter ? "muting" : "sounding");
        tap(KeyCode::kReturn);
        EXPECT_EQ(listening(), !mutedAfter);
        const std::string twin = mutedAfter ? "Canvas/Pause/SoundOffButton" : "Canvas/Pause/SoundButton";
        EXPECT_TRUE(shown(twin));
        EXPECT_TRUE(shown(twin + "/Highlight"));
        EXPECT_TRUE(shown("Canvas/Pause")) << "the panel stays open";
    }
}

TEST_P(LevelKeys, RestartNextAndReviveAreGuardedByTheLevelsCooldown) {
    EXPECT_EQ(world.scene().findObjectsOfType<game::ButtonDelayManager>(true).size(), 1u);
    for (const char* path : {"Canvas/Win/NextButton", "Canvas/Lose/ReviveButton", "Canvas/Pause/RestartButton"}) {
        SCOPED_TRACE(path);
        auto* guard = world.component<game::ButtonDelay>(path);
        ASSERT_NE(guard, nullptr);
        EXPECT_EQ(guard->secondsDelay, 1.f);
    }
    if (shown("Controls Dialog/Dialog Canvas/Panel"))
        for (int i = 0; i < 3; ++i) tap(KeyCode::kSpace);
    tap(KeyCode::kEscape);
    auto* restart = world.component<platform::Button>("Canvas/Pause/RestartButton");
    auto* resume = world.component<platform::Button>("Canvas/Pause/ResumeButton");
    ASSERT_TRUE(restart->interactable());
    // A press on a guarded button puts every listed button out of reach at once.
    auto* manager = world.scene().findObjectOfType<game::ButtonDelayManager>();
    manager->InsertIntoList(resume);
    restart->onClickCallbacks.notify();
    EXPECT_FALSE(restart->interactable());
    EXPECT_FALSE(resume->interactable());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelKeys, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
