// Entering a level the ways a player does: from the menu (scene 0) and through a
// reload after a death. The scene before leaves its time scale running; the new
// level's start freeze must hold from its very first frame all the same.
#include "level/LevelFixture.hpp"

#include "camera/Parallaxe.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;
using namespace levelfixture;
using game::GameManager;
using testsupport::TestWorld;

namespace {

int64_t physicsSteps(TestWorld& world) { return world.runtime().time().physicsStepCount(); }

// Steps until the scene has been replaced (at most `limit` frames); whether it was.
bool stepUntilLoaded(TestWorld& world, double dt, int limit = 600) {
    const int loads = sceneLoads();
    for (int i = 0; i < limit && sceneLoads() == loads; ++i) world.step(1, dt);
    return sceneLoads() != loads;
}

enum class Entry { FromMenu, Reload, RevivedReload };

}  // namespace

TEST(SceneEntry, TheStartFreezeTakesNoPhysicsStepFromTheLevelsFirstFrame) {
    const struct {
        const char* what;
        Entry entry;
        double dt;
    } cases[] = {
        {"from the menu, 60 fps", Entry::FromMenu, 1.0 / 60.0},
        {"from the menu, 30 fps", Entry::FromMenu, 1.0 / 30.0},
        {"reload after a death, 60 fps", Entry::Reload, 1.0 / 60.0},
        {"reload after a death, 30 fps", Entry::Reload, 1.0 / 30.0},
        {"revive at the checkpoint, 30 fps", Entry::RevivedReload, 1.0 / 30.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        addHeroes(world);
        setBuild(world, 2);
        if (c.entry == Entry::FromMenu) {
            ASSERT_TRUE(world.loadBuildScene(0));
            world.step(7, c.dt);  // the menu runs with time going, leaving part of a step behind
            ASSERT_FLOAT_EQ(world.time().timeScale(), 1.f);
            world.runtime().loadScene(1);
        } else {
            ASSERT_TRUE(world.loadBuildScene(1));
            passFreeze(world, c.dt);
            world.step(1, c.dt);
            if (c.entry == Entry::Reload) {
                gm(world)->ReloadButton(GameManager::kFailReloadDelay, false);
            } else {
                player(world)->Money = gm(world)->revivePrice;
                player(world)->TakeDmg(player(world)->Health);
                gm(world)->ReviveButton();
            }
        }
        ASSERT_TRUE(stepUntilLoaded(world, c.dt));
        ASSERT_NE(gm(world), nullptr);
        const int64_t steps = physicsSteps(world);
        const Vec3 at = player(world)->transform().position();
        world.stepSeconds(0.65, c.dt);
        EXPECT_FLOAT_EQ(world.time().timeScale(), 0.f);
        EXPECT_EQ(physicsSteps(world), steps) << "a physics step ran inside the freeze";
        EXPECT_EQ(player(world)->transform().position().y, at.y);
        world.stepSeconds(0.1, c.dt);
        EXPECT_FLOAT_EQ(world.time().timeScale(), 1.f);
        world.step(2, c.dt);
        EXPECT_GT(physicsSteps(world), steps);
    }
}

namespace {

class ShippedBuild {
public:
    ShippedBuild() {
        std::vector<std::string> errors;
        EXPECT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    }
    testsupport::TestWorld world;
};

const std::string kDialogPanel = "Controls Dialog/Dialog Canvas/Panel";

}  // namespace

// Level 1 opens with a dialog over the spawn point. Entered from the menu with a
// walk key held, the dialog must hold the game until its button is pressed.
TEST(SceneEntry, LevelOnesOpeningDialogHoldsThePlayerWhenEnteredFromTheMenu) {
    for (const double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(dt);
        ShippedBuild build;
        TestWorld& world = build.world;
        ASSERT_TRUE(world.loadBuildScene(0));
        world.step(7, dt);
        world.runtime().loadScene(1);
        world.input().setAxis("Horizontal", 1);
        world.step(1, dt);
        ASSERT_EQ(world.scene().buildIndex(), 1);
        world.stepSeconds(0.8, dt);  // the freeze, then the first steps
        ASSERT_NE(game::Player::Instance(world.runtime()), nullptr);
        ASSERT_TRUE(world.find(kDialogPanel) && world.find(kDialogPanel)->activeInHierarchy());
        EXPECT_EQ(world.time().timeScale(), 0.f);
        const float before = game::Player::Instance(world.runtime())->transform().position().x;
        world.stepSeconds(0.5, dt);
        EXPECT_FLOAT_EQ(game::Player::Instance(world.runtime())->transform().position().x, before) << "walked out of the dialog";
    }
}

// Revived at a checkpoint far from the start, the background must show the
// checkpoint's surroundings from the first frame of the freeze, not the start's.
TEST(SceneEntry, ARevivedLevelsBackgroundFollowsTheCameraDuringTheFreeze) {
    ShippedBuild build;
    TestWorld& world = build.world;
    ASSERT_TRUE(world.loadBuildScene(0));
    world.step();
    const Vec3 marker{0.f, 0.6f, 0.f};  // level 1's start marker
    world.prefs().setInt("Revived", 1);
    world.prefs().setFloat("CheckpointX", marker.x + 25.f);
    world.prefs().setFloat("CheckpointY", marker.y);
    world.runtime().loadScene(1);
    world.step();
    ASSERT_EQ(world.scene().findByName(GameManager::kStartMarker)->transform().position().x, marker.x);
    world.step();
    ASSERT_NEAR(game::Player::Instance(world.runtime())->transform().position().x, marker.x + 25.f, 1e-3f);
    world.stepSeconds(0.3);
    ASSERT_EQ(world.time().timeScale(), 0.f);
    const auto layers = world.scene().findObjectsOfType<game::Parallaxe>();
    ASSERT_FALSE(layers.empty());
    for (const game::Parallaxe* p : layers) {
        ASSERT_TRUE(p->cam);
        EXPECT_GT(p->cam->transform().position().x, marker.x + 15.f) << "the camera is on the player";
        for (std::size_t i = 0; i < std::min(p->Camadas.size(), p->multiplicadores.size()); ++i) {
            SCOPED_TRACE(p->Camadas[i]->path());
            EXPECT_NEAR(p->Camadas[i]->transform().position().x, p->goalOf(i).x, 1e-3f);
        }
    }
}
