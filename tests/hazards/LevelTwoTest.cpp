// Level 2 as shipped: it uses every kind of hazard and block, a revive brings
// the player back at the checkpoint's own origin, and the goal wins every time
// it is entered.
#include "core/PrefsKeys.hpp"
#include "hazards/ColisionDamagePlayer.hpp"
#include "hazards/WinCollider.hpp"
#include "level/GameManager.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using game::GameManager;
using game::Player;
using platform::Vec3;

namespace {

constexpr int kLevelTwo = 2;

// Every test gets its own freshly loaded level, so coins, checkpoints and wins from one test don't
// reach the next.
class LevelTwo : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        // The build list has to be loaded first, since it is what the scene index below refers to.
        ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(world.loadBuildScene(kLevelTwo)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
        world.stepSeconds(0.8);  // past the start freeze
        ASSERT_NE(Player::Instance(world.runtime()), nullptr);
    }
    // Looked up anew on each call because a revive reloads the level and creates another player;
    // don't keep the reference across a reload.
    Player& player() { return *Player::Instance(world.runtime()); }
    // Puts the body down at rest, so that speed gathered earlier can't carry it off the spot. Only
    // x and y are used. The three frames, 0.05 s at 60 per second, give physics time to notice
    // what the player now overlaps.
    void moveTo(Vec3 at) {
        player().rb->setPosition({at.x, at.y});
        player().rb->setVelocity({0, 0});
        world.step(3);
    }
    testsupport::TestWorld world;
};

TEST_F(LevelTwo, UsesEveryKindOfHazardAndBlock) {
    std::set<std::string> kinds;
    // Damage zones share one component type, so the set of names can't tell water from dry ones;
    // these flags do.
    bool water = false, dry = false;
    for (const auto& o : world.scene().objects())
        for (const auto& c : o->components()) {
            if (c->type()) kinds.insert(c->type()->name);
            if (auto* zone = dynamic_cast<const game::ColisionDamagePlayer*>(c.get()))
                (zone->isWater ? water : dry) = true;
        }
    for (const char* kind : {"Enemy", "PatrolScript", "RotatingEnemie", "ColisionDamagePlayer", "CheckPoint",
                             "WinCollider", "MoneyScript", "OnCollideFeel", "DestructOnCollide", "BlocaoTarget",
                             "FlyingBlock", "SideBlock", "UppingBlock", "DialogSystem", "TimerMisc"})
        EXPECT_TRUE(kinds.count(kind)) << "level 2 has no " << kind;
    EXPECT_TRUE(water);
    EXPECT_TRUE(dry);
}

TEST_F(LevelTwo, ARevivedPlayerReappearsAtTheCheckpointsOwnOriginWithZeroDepth) {
    platform::SceneObject* checkpoint = world.find("Interactables/Checkpoint 1");
    ASSERT_NE(checkpoint, nullptr);
    const Vec3 origin = checkpoint->transform().position();
    checkpoint->transform().setPosition({origin.x, origin.y, 2.5f});  // depth is never carried over
    // The offset tells the two positions apart: had the checkpoint stored the player's place, x
    // would be 0.3 too large and the exact comparison below would fail.
    moveTo({origin.x + 0.3f, origin.y - 0.2f, 0});                    // off its origin, inside its area
    ASSERT_EQ(world.prefs().getFloat(game::keys::CheckpointX), origin.x);
    ASSERT_EQ(world.prefs().getFloat(game::keys::CheckpointY), origin.y);

    player().TakeDmg(99);
    world.stepSeconds(0.2);
    GameManager::Instance(world.runtime())->AdRevive();
    world.stepSeconds(1.2);  // the revive reloads the level after a second

    // The reload replaced the player, so it is fetched again and checked before use.
    ASSERT_NE(Player::Instance(world.runtime()), nullptr);
    const Vec3 spawn = Player::Instance(world.runtime())->transform().position();
    EXPECT_EQ(spawn.z, 0.f);
    EXPECT_EQ(spawn.x, origin.x);
    EXPECT_NEAR(spawn.y, origin.y, 0.05);  // at most a step of falling since
    // The new player stored where it was created: exactly the checkpoint's origin.
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointX), origin.x);
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointY), origin.y);
    EXPECT_FALSE(world.prefs().hasKey(game::keys::Revived));
}

TEST_F(LevelTwo, EnteringTheGoalTwiceWinsTwice) {
    int wins = 0;
    // The handler refers to a local counter, so no frame may run after the test body returns.
    GameManager::Instance(world.runtime())->OnWinned.add([&wins] { ++wins; });
    platform::SceneObject* goal = world.scene().findWithTag(GameManager::kGoalTag);
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->getComponent<game::WinCollider>(), nullptr);
    const Vec3 at = goal->transform().position();
    // Four units to the left takes the player out of the goal; without leaving, the last move
    // would not be a second entry.
    const Vec3 away{at.x - 4, at.y, 0};
    moveTo(at);
    moveTo(away);
    moveTo(at);
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(world.hookCount(goal->path() + "/onPlayerCollideFeel"), 2);
    EXPECT_EQ(player().myState, game::playerState::Winning);
}

}  // namespace
