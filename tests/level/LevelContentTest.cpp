// The shipped levels as data: each runs from its start marker to a goal further
// right with its checkpoints in between, levels after the first have at least
// two, level 1 starts with the controls dialog, and level 3 (the last and
// hardest) uses every kind of hazard, pickup and block.
#include "hazards/CheckPoint.hpp"
#include "hazards/ColisionDamagePlayer.hpp"
#include "level/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRouter.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bundles a fresh TestWorld with one scene of the real build list. Construction does all the
// loading, so a test only has to look at loaded before it touches world.
class ShippedLevel {
public:
    // The build list goes in first because loadBuildScene picks its scene by index. Failures are
    // recorded with EXPECT and the loaded flag, since gtest's ASSERT macros return from the
    // function and cannot be used in a constructor; each test therefore asserts loaded itself.
    explicit ShippedLevel(int index) {
        std::vector<std::string> errors;
        EXPECT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        loaded = world.loadBuildScene(index);
    }
    testsupport::TestWorld world;
    bool loaded = false;
};

struct LevelCase {
    int index;
    // A lower bound, not an exact count, so a level can gain checkpoints without a change here.
    int minCheckpoints;
};

class EachLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EachLevel, RunsFromItsMarkerToAGoalFurtherRightWithItsCheckpointsOnTheWay) {
    const LevelCase c = GetParam();
    ShippedLevel level(c.index);
    ASSERT_TRUE(level.loaded) << (level.world.loadErrors().empty() ? "" : level.world.loadErrors().front());
    // Shipped scenes are named after their build index, so index 2 must load a scene called "2".
    EXPECT_EQ(level.world.scene().name(), std::to_string(c.index));

    const platform::SceneObject* marker = level.world.scene().findByName(game::GameManager::kStartMarker);
    const platform::SceneObject* goal = level.world.scene().findWithTag(game::GameManager::kGoalTag);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(goal, nullptr);
    const float start = marker->transform().position().x;
    const float end = goal->transform().position().x;
    EXPECT_GT(end, start);

    const auto checkpoints = level.world.scene().findObjectsOfType<game::CheckPoint>(true);
    EXPECT_GE(static_cast<int>(checkpoints.size()), c.minCheckpoints);
    // Both comparisons are strict: a checkpoint standing exactly at the marker's or the goal's x
    // fails. The path in the message tells which one is misplaced.
    for (const game::CheckPoint* cp : checkpoints) {
        const float at = cp->transform().position().x;
        EXPECT_GT(at, start) << cp->object().path();
        EXPECT_LT(at, end) << cp->object().path();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Values(LevelCase{1, 1}, LevelCase{2, 2}, LevelCase{3, 2},
                                                             LevelCase{4, 2}, LevelCase{5, 2}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.index); });

TEST(LevelThree, UsesEveryKindOfHazardPickupAndBlock) {
    ShippedLevel level(3);
    ASSERT_TRUE(level.loaded);
    std::set<std::string> kinds;
    bool water = false, dry = false;
    // One walk over the level gathers the component type names in a set, so duplicates do not
    // matter, and notes both variants of the damage zone. A component without a type is skipped
    // for the names but still goes through the cast.
    for (const auto& o : level.world.scene().objects())
        for (const auto& c : o->components()) {
            if (c->type()) kinds.insert(c->type()->name);
            // Water and dry zones share one type name, so the set cannot tell them apart; each
            // sets its own flag, and level 3 needs at least one of both.
            if (auto* zone = dynamic_cast<const game::ColisionDamagePlayer*>(c.get())) (zone->isWater ? water : dry) = true;
        }
    for (const char* kind : {"Enemy", "PatrolScript", "RotatingEnemie", "ColisionDamagePlayer", "CheckPoint",
                             "WinCollider", "MoneyScript", "OnCollideFeel", "DestructOnCollide", "BlocaoTarget",
                             "FlyingBlock", "SideBlock", "UppingBlock", "TimerMisc"})
        EXPECT_TRUE(kinds.count(kind)) << "level 3 has no " << kind;
    EXPECT_TRUE(water);
    EXPECT_TRUE(dry);
}

// Each level after the third brings something the first three do not have: level 4
// one-way cloud shelves, level 5 deep water to swim up through.
TEST(LaterLevels, EachBringsAKindOfGroundTheFirstThreeDoNotHave) {
    const std::vector<std::pair<int, std::string>> newKinds{{4, "OneWayPlatform"}, {5, "SwimZone"}};
    for (int index = 1; index <= 5; ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        ShippedLevel level(index);
        ASSERT_TRUE(level.loaded);
        std::set<std::string> kinds;
        for (const auto& o : level.world.scene().objects())
            for (const auto& c : o->components())
                if (c->type()) kinds.insert(c->type()->name);
        for (const auto& [owner, kind] : newKinds) EXPECT_EQ(kinds.count(kind) > 0, owner == index) << kind;
    }
}

TEST(LevelOne, OpensTheControlsDialogAsPlayStartsAndItsButtonLetsThePlayerGo) {
    ShippedLevel level(1);
    ASSERT_TRUE(level.loaded);
    testsupport::TestWorld& world = level.world;
    world.input().setAxis("Horizontal", 1);
    world.stepSeconds(0.8);  // the start freeze, then the first steps
    ASSERT_NE(game::Player::Instance(world.runtime()), nullptr);
    const std::string panel = "Controls Dialog/Dialog Canvas/Panel";
    ASSERT_TRUE(world.find(panel) && world.find(panel)->activeInHierarchy());
    EXPECT_EQ(world.time().timeScale(), 0.f);

    // Nothing under it takes a press meanwhile: pausing now would let time run under the dialog.
    const platform::UiRouter& router = world.runtime().service<platform::UiRouter>();
    const std::string pause = "Canvas/HUD/PauseButton";
    const platform::Vec2 onPause = world.component<platform::RectTransform>(pause)->canvasRect().center();
    EXPECT_NE(router.hitTest(onPause), world.find(pause));

    // Held right, the player stays where it stands while the dialog is open.
    const float before = game::Player::Instance(world.runtime())->transform().position().x;
    world.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(game::Player::Instance(world.runtime())->transform().position().x, before);

    platform::Button* next = world.component<platform::Button>(panel + "/Next");
    ASSERT_NE(next, nullptr);
    int presses = 0;
    while (world.find(panel)->activeInHierarchy() && presses < 10) {
        ASSERT_TRUE(next->press());
        ++presses;
        world.step();
    }
    EXPECT_GE(presses, 2);  // it has something to say
    EXPECT_FALSE(world.find("Controls Dialog")->activeSelf());
    EXPECT_EQ(world.time().timeScale(), 1.f);
    EXPECT_EQ(router.hitTest(onPause), world.find(pause));
    world.stepSeconds(0.5);
    EXPECT_GT(game::Player::Instance(world.runtime())->transform().position().x, before + 1.f);
}

}  // namespace
