// Time in a level: the real-time start freeze, the pause buttons, focus and
// application pause, and the sound and store buttons.
#include "level/LevelFixture.hpp"

#include "hazards/DialogSystem.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

float timeScale(TestWorld& world) { return world.runtime().time().timeScale(); }

// Stops right after the load, with the start freeze still on; tests that need time running call
// passFreeze() first.
struct LevelRun {
    TestWorld world;
    NextFrameInput input;
    LevelRun() {
        addHeroes(world);
        setBuild(world, 2);
        world.runtime().addInputSource(&input);
        EXPECT_TRUE(world.loadBuildScene(1));
    }
    // input is declared after world and so is destroyed before it; taking it off the runtime here
    // keeps the world from holding a pointer to a dead source.
    ~LevelRun() { world.runtime().removeInputSource(&input); }
};

}  // namespace

TEST(GameManagerTime, TheStartFreezeLastsSevenTenthsOfRealTimeWithNoPhysicsSteps) {
    LevelRun run;
    // Not even the first frame steps: its time is scaled after the freeze has begun.
    const int64_t steps = run.world.runtime().time().physicsStepCount();
    run.world.step(6, 0.1);  // 0.6 s
    EXPECT_FLOAT_EQ(timeScale(run.world), 0.f);
    EXPECT_EQ(run.world.runtime().time().physicsStepCount(), steps);
    EXPECT_EQ(run.world.hookCount("GameManager/StartGame"), 1);
    // The sum reaches 0.8 s here, not 0.7 s, so rounding in the added tenths cannot decide on
    // which side of the freeze's end the check falls.
    run.world.step(2, 0.1);
    EXPECT_FLOAT_EQ(timeScale(run.world), 1.f);
    // Time started again somewhere within the last two frames; a further frame runs at scale 1
    // from its start, so physics must step.
    run.world.step(1, 0.1);
    EXPECT_GT(run.world.runtime().time().physicsStepCount(), steps);
}

TEST(GameManagerTime, TheFreezeEndsWithTimeRunningOnlyWhenNothingElseHoldsItStopped) {
    const struct {
        const char* what;
        bool pause;
        bool dialog;
        float after;
    } cases[] = {
        {"nothing else", false, false, 1.f},
        {"a pause requested during the freeze", true, false, 0.f},
        {"a dialog opened during the freeze", false, true, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun run;
        run.world.step(3, 0.1);
        if (c.pause) gm(run.world)->pauseGame();
        // The dialog system is added in every case, so the first also shows that one with on false
        // does not hold time.
        run.world.find("UI")->addComponent<game::DialogSystem>().on = c.dialog;
        run.world.step(5, 0.1);  // past the 0.7 s
        EXPECT_FLOAT_EQ(timeScale(run.world), c.after);
        const int64_t steps = run.world.runtime().time().physicsStepCount();
        run.world.step(3, 0.1);
        EXPECT_EQ(run.world.runtime().time().physicsStepCount() > steps, c.after > 0.f);
        // Whatever held it lets time run again itself.
        if (c.pause) gm(run.world)->ReturnGame();
        if (c.dialog) run.world.runtime().time().setTimeScale(1);
        EXPECT_FLOAT_EQ(timeScale(run.world), 1.f);
        EXPECT_FALSE(gm(run.world)->_hasPaused);
    }
}

TEST(GameManagerTime, PauseStopsTimeAndCopiesTheMoneyLabelUnlessThePanelIsAlreadyShown) {
    LevelRun run;
    passFreeze(run.world);
    player(run.world)->AddMoney(12, true);
    auto* pauseMoney = run.world.component<Text>("UI/Pause/Money");

    run.world.find("UI/Pause")->setActive(true);  // already visible: nothing happens
    gm(run.world)->pauseGame();
    EXPECT_FALSE(gm(run.world)->_hasPaused);
    EXPECT_FLOAT_EQ(timeScale(run.world), 1.f);
    // The text from the level setup is still there, so the refused call did not touch the label.
    EXPECT_EQ(pauseMoney->text(), "pause money");

    run.world.find("UI/Pause")->setActive(false);
    gm(run.world)->pauseGame();
    EXPECT_TRUE(gm(run.world)->_hasPaused);
    EXPECT_FLOAT_EQ(timeScale(run.world), 0.f);
    EXPECT_EQ(pauseMoney->text(), "$12");

    gm(run.world)->ReturnGame();
    EXPECT_FALSE(gm(run.world)->_hasPaused);
    EXPECT_FLOAT_EQ(timeScale(run.world), 1.f);
}

TEST(GameManagerTime, RegainingFocusWhilePausedStopsTimeAgain) {
    const struct {
        const char* what;
        bool paused;
        bool focused;
        float expected;
    } cases[] = {
        {"paused, focus regained", true, true, 0.f},
        {"paused, focus lost", true, false, 1.f},
        {"running, focus regained", false, true, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun run;
        passFreeze(run.world);
        if (c.paused) gm(run.world)->pauseGame();
        // The mark says paused while time runs. Only in this state can the focus event be seen to
        // do something, as pauseGame() alone already leaves the scale at 0.
        gm(run.world)->SetTimeScale(1);  // something let time run while the pause mark stays
        // f is copied into the lambda because it runs later, when the next step polls the input.
        run.input.pending.push_back([f = c.focused](Input& in) { in.pushFocus(f); });
        run.world.step();
        EXPECT_FLOAT_EQ(timeScale(run.world), c.expected);
    }
}

TEST(GameManagerTime, ApplicationPauseAndResumeInvokeTheirHooks) {
    LevelRun run;
    passFreeze(run.world);
    run.input.pending.push_back([](Input& in) { in.pushPause(true); });
    run.world.step();
    EXPECT_EQ(run.world.hookCount("GameManager/onPause"), 1);
    EXPECT_EQ(run.world.hookCount("GameManager/onReturn"), 0);
    // Pause and resume go in separate frames so that each hook can be tied to its own event.
    run.input.pending.push_back([](Input& in) { in.pushPause(false); });
    run.world.step();
    EXPECT_EQ(run.world.hookCount("GameManager/onReturn"), 1);
}

TEST(GameManagerTime, SoundGameFlipsTheMainCamerasListener) {
    LevelRun run;
    run.world.step();
    AudioListener* listener = AudioListener::ofMainCamera(run.world.scene());
    ASSERT_NE(listener, nullptr);
    gm(run.world)->SoundGame();
    EXPECT_FALSE(listener->enabled());
    gm(run.world)->SoundGame();
    EXPECT_TRUE(listener->enabled());
}

TEST(GameManagerTime, RateUsOpensTheConfiguredStorePageForThisPlatform) {
    namespace fs = std::filesystem;
    LevelRun run;
    run.world.step();
    const fs::path dir = run.world.folder();
    const fs::path launcher = dir / "launcher.sh";
    const fs::path seen = dir / "seen.txt";
    // The script takes the place of a browser and appends its first argument to seen.txt. The
    // temporary stream closes the file at the end of the statement; Linux refuses to execute a
    // file still open for writing.
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << seen.string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);
    // The launcher setting is not tied to a world, so it is put back for the tests that follow.
    const std::string previous = urlLauncher();
    setUrlLauncher(launcher.string());
    gm(run.world)->androidStoreUrl = "https://store.example.org/android-page";
    gm(run.world)->iosStoreUrl = "https://store.example.org/ios-page";
    gm(run.world)->RateUsButton();
    // The script runs as a process of its own; reading seen.txt before it ends could find nothing.
    waitForUrlLaunchers();
    setUrlLauncher(previous);
    std::stringstream text;
    // Since the script appends, a second launch would add a second line and fail the comparison.
    text << std::ifstream(seen).rdbuf();
    // This runtime is never on iOS.
    EXPECT_EQ(text.str(), "https://store.example.org/android-page\n");
}
