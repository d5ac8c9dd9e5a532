// A level entered again is the same level: however many frames the run before
// it took, and whichever button reloaded it, the same input from its first
// frame gives the same run as a fresh start.
#include "level/GameManager.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include "platform/scene/SceneObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::GameManager;
using game::Player;
using testsupport::TestWorld;

namespace {

constexpr int kLevelTwo = 2;
constexpr int kFramesAfterEntry = 240;

// Where the player and the camera stand after a walk to the right of kFramesAfterEntry frames.
struct Outcome {
    float playerX = 0, playerY = 0, cameraX = 0, cameraY = 0;
    int64_t physicsSteps = 0;
    bool operator==(const Outcome&) const = default;
};

void useShippedLevels(TestWorld& world) {
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
}

Outcome walkRight(TestWorld& world, double dt) {
    const int64_t stepsBefore = world.time().physicsStepCount();
    world.input().setAxis("Horizontal", 1.f);
    world.step(kFramesAfterEntry, dt);
    Outcome o;
    if (const Player* p = Player::Instance(world.runtime())) {
        o.playerX = p->transform().position().x;
        o.playerY = p->transform().position().y;
    }
    if (const platform::SceneObject* cam = world.scene().findWithTag("MainCamera")) {
        o.cameraX = cam->transform().position().x;
        o.cameraY = cam->transform().position().y;
    }
    o.physicsSteps = world.time().physicsStepCount() - stepsBefore;
    return o;
}

Outcome freshStart(double dt) {
    TestWorld world;
    useShippedLevels(world);
    EXPECT_TRUE(world.loadBuildScene(kLevelTwo));
    return walkRight(world, dt);
}

enum class Way { RuntimeLoad, RestartButton, NextButton };

// Plays `framesBefore` frames (walking right) in the scene before, then enters level 2 `way`.
Outcome enteredAgain(Way way, int framesBefore, double dt) {
    TestWorld world;
    useShippedLevels(world);
    EXPECT_TRUE(world.loadBuildScene(way == Way::NextButton ? kLevelTwo - 1 : kLevelTwo));
    world.input().setAxis("Horizontal", 1.f);
    world.step(framesBefore - 1, dt);
    GameManager* gm = GameManager::Instance(world.runtime());
    EXPECT_NE(gm, nullptr);
    if (!gm) return {};
    switch (way) {
        case Way::RuntimeLoad: world.runtime().loadScene(kLevelTwo); break;
        case Way::RestartButton: gm->PauseReloadButton(); break;
        case Way::NextButton: gm->NextSceneButton(); break;
    }
    world.input().setAxis("Horizontal", 0.f);
    world.step(1, dt);  // the load happens at the end of this frame
    EXPECT_EQ(world.scene().buildIndex(), kLevelTwo);
    return walkRight(world, dt);
}

}  // namespace

TEST(CleanReload, AReloadedLevelRunsLikeAFreshStartWhateverFrameTheReloadCameOn) {
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0}) {
        const Outcome fresh = freshStart(dt);
        for (const int framesBefore : {148, 149, 150, 151, 152}) {
            SCOPED_TRACE(::testing::Message() << "dt " << dt << ", reloaded after " << framesBefore << " frames");
            const Outcome again = enteredAgain(Way::RuntimeLoad, framesBefore, dt);
            EXPECT_EQ(again.physicsSteps, fresh.physicsSteps);
            EXPECT_EQ(again.playerX, fresh.playerX);
            EXPECT_EQ(again.playerY, fresh.playerY);
            EXPECT_EQ(again.cameraX, fresh.cameraX);
            EXPECT_EQ(again.cameraY, fresh.cameraY);
        }
    }
}

TEST(CleanReload, RestartAndNextLevelEnterTheLevelAsAFreshStartDoes) {
    const double dt = 1.0 / 60.0;
    const Outcome fresh = freshStart(dt);
    const struct {
        const char* what;
        Way way;
    } cases[] = {{"RESTART of the pause panel", Way::RestartButton}, {"NEXT from level 1", Way::NextButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome again = enteredAgain(c.way, 149, dt);
        EXPECT_EQ(again, fresh) << "player x " << again.playerX << " vs " << fresh.playerX << ", camera x "
                                << again.cameraX << " vs " << fresh.cameraX;
    }
}
