// The level flow's creation and start: which character spawns where, what a
// broken level reports, and the progress label.
#include "level/LevelFixture.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

// Each test builds a world from hero templates and a level description, sets preferences, loads a
// build scene, then inspects what the manager did. Preferences that steer spawning must be set
// before the load, because the character is placed during the load itself and can be checked
// without a step. Values that come from start or from running frames, such as the labels and the
// rewritten checkpoint, are read only after stepping. The broken-level tests follow two paths:
// refusal at load, and a scene that loads but leaves the manager nothing to spawn from.
std::string progressText(TestWorld& world) { return world.component<Text>("UI/HUD/Progress")->text(); }

Vec3 at(const char* path, TestWorld& world) { return world.find(path)->transform().position(); }

}  // namespace

// --- Spawning -----------------------------------------------------------------------

TEST(GameManagerSpawn, AFreshStartCreatesTheChosenCharacterAtTheStartMarker) {
    TestWorld world;
    addHeroes(world);
    Level level;
    // The marker is off the origin on x, so a character left at a zero position would fail the
    // position check.
    level.marker = {3, 0.5f, 0};
    setBuild(world, 2, level);
    world.prefs().setInt(game::keys::CurrentPlayer, 2);
    ASSERT_TRUE(world.loadBuildScene(1)) << world.loadErrors().front();

    ASSERT_NE(world.find("Hero2"), nullptr);
    EXPECT_EQ(world.find("Hero0"), nullptr);
    EXPECT_EQ(player(world), world.component<game::Player>("Hero2"));
    EXPECT_EQ(at("Hero2", world), (Vec3{3, 0.5f, 0}));
    // Player.Instance exists before any start step: the manager found it.
    world.step();
    EXPECT_EQ(gm(world)->player.get(), player(world));
    passFreeze(world);
    EXPECT_EQ(progressText(world), "0");
}

TEST(GameManagerSpawn, ARevivedStartCreatesTheCharacterAtTheStoredCheckpointAndConsumesTheFlag) {
    TestWorld world;
    // Without gravity the character stays at the checkpoint height of -3 instead of falling during
    // the later step.
    addHeroes(world, Hero{.gravityScale = 0});
    setBuild(world, 2);
    world.prefs().setInt(game::keys::Revived, 1);
    world.prefs().setFloat(game::keys::CheckpointX, 12.5f);
    world.prefs().setFloat(game::keys::CheckpointY, -3.f);
    ASSERT_TRUE(world.loadBuildScene(1));

    EXPECT_EQ(at("Hero0", world), (Vec3{12.5f, -3.f, 0}));
    EXPECT_FALSE(world.prefs().hasKey(game::keys::Revived));
    // The new player's start makes its spawn point the checkpoint again.
    world.step();
    EXPECT_EQ(world.prefs().getFloat(game::keys::CheckpointX), 12.5f);
}

// The flag is not tied to the level that wrote it. It is written in level 1, survives the menu,
// and is used up by level 3.
TEST(GameManagerSpawn, TheRevivedFlagIsConsumedByWhicheverLevelIsCreatedNext) {
    TestWorld world;
    addHeroes(world, Hero{.gravityScale = 0});
    setBuild(world, 4);
    ASSERT_TRUE(world.loadBuildScene(1));
    passFreeze(world);
    // The checkpoint is stored only after the first level has started, because the player's own
    // start writes its spawn point there and would replace these values.
    world.prefs().setFloat(game::keys::CheckpointX, 7.f);
    world.prefs().setFloat(game::keys::CheckpointY, 2.f);
    gm(world)->AdRevive();  // writes "Revived"...
    gm(world)->ContinueButton();  // ...but the player quits to the menu before the reload
    // The button only requests the menu; the scene index is checked after a step has carried out
    // the change.
    world.step();
    ASSERT_EQ(world.scene().buildIndex(), 0);
    EXPECT_TRUE(world.prefs().hasKey(game::keys::Revived));  // the menu leaves it alone

    ASSERT_TRUE(world.loadBuildScene(3));
    EXPECT_EQ(at("Hero0", world), (Vec3{7, 2, 0}));
    EXPECT_FALSE(world.prefs().hasKey(game::keys::Revived));
    // No step separates this load from the previous one, so no player start has rewritten the
    // checkpoint in between. The missing flag is what sends the character back to the marker.
    ASSERT_TRUE(world.loadBuildScene(3));
    EXPECT_EQ(at("Hero0", world), (Vec3{0, 0.5f, 0}));  // the next one starts at the marker again
}

TEST(GameManagerSpawn, ACurrentPlayerOutsideTheTemplatesWritesOneErrorAndSpawnsCharacterZero) {
    // Index 2 is valid in the first test, so 3 is the first value past the end; -1 and 99 cover
    // below zero and far outside.
    for (int chosen : {-1, 3, 99}) {
        SCOPED_TRACE(chosen);
        TestWorld world;
        addHeroes(world);
        setBuild(world, 2);
        world.prefs().setInt(game::keys::CurrentPlayer, chosen);
        ASSERT_TRUE(world.loadBuildScene(1));
        EXPECT_NE(world.find("Hero0"), nullptr);
        // The exact count proves the fallback is reported once, and stops the test before an empty
        // list is indexed.
        ASSERT_EQ(world.errorLines().size(), 1u);
        EXPECT_NE(world.errorLines()[0].find("CurrentPlayer"), std::string::npos) << world.errorLines()[0];
        EXPECT_NE(world.errorLines()[0].find(std::to_string(chosen)), std::string::npos);
    }
}

// --- Broken levels --------------------------------------------------------------------

TEST(GameManagerSpawn, ALevelWithoutStartMarkerOrGoalIsRefusedAtLoadNamingWhatIsMissing) {
    Level noMarker, noGoal, neither;
    noMarker.withMarker = false;
    noGoal.withGoal = false;
    neither.withMarker = neither.withGoal = false;
    // Expected texts are matched by position, so the last case also fixes the order of the
    // messages: marker first, then goal.
    const struct {
        const char* what;
        Level level;
        std::vector<std::string> expected;
    } cases[] = {
        {"no start marker", noMarker, {"an object named \"---- PLAYER ----------------------------------------------\""}},
        {"no goal", noGoal, {"an object tagged \"WinLocal\""}},
        {"neither", neither, {"start marker", "goal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        addHeroes(world);
        setBuild(world, 2, c.level);
        EXPECT_FALSE(world.loadBuildScene(1));
        ASSERT_EQ(world.loadErrors().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NE(world.loadErrors()[i].find(c.expected[i]), std::string::npos) << world.loadErrors()[i];
        // A refused load must not leave a half-made level behind with a character in it.
        EXPECT_EQ(player(world), nullptr);
    }
}

TEST(GameManagerSpawn, ALevelPutTogetherWithoutMarkerOrTemplatesSaysSoOnceAndSpawnsNothing) {
    // Scenes made in code skip the load checks; the manager still copes.
    Level noFabs, inactiveMarker;
    noFabs.playerFabs = "[]";
    inactiveMarker.markerActive = false;  // present, so the load check passes, but not in play
    const struct {
        const char* what;
        bool destroyMarker;
        Level level;
        std::string expected;
    } cases[] = {
        {"no marker", true, Level{}, kMarker},
        {"marker present but inactive", false, inactiveMarker, kMarker},
        {"no templates", false, noFabs, "playerFabs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool markerMissing = c.destroyMarker;
        TestWorld world;
        addHeroes(world);
        setBuild(world, 2, c.level);
        ASSERT_TRUE(world.loadBuildScene(1));
        // The load check would refuse a level with no marker, so this case loads a complete level
        // first and then takes it apart.
        if (markerMissing) {
            // The marker is gone before a second manager, made from code, wakes up.
            world.scene().destroy(*world.find(kMarker));
            world.scene().destroy(*world.find("GameManager"));
            // The first manager already spawned a character. It has to go too, or the check for no
            // player below would find the old one.
            world.scene().destroy(player(world)->object());
            world.step();
            // Only errors from the late manager should count towards the single expected line.
            world.clearLog();
            world.scene().spawnObject("Late Manager").addComponent<game::GameManager>();
        }
        EXPECT_EQ(player(world), nullptr);
        ASSERT_EQ(world.errorLines().size(), 1u);
        EXPECT_NE(world.errorLines()[0].find(c.expected), std::string::npos)
            << world.errorLines()[0];
        // The level keeps running without a player: no crash in start, progress or the buttons.
        world.stepSeconds(1.0);
        // Both calls normally act on a player. Here they run with none, so reaching the end of the
        // loop is the check.
        gm(world)->WinPhase();
        gm(world)->ReviveButton();
        world.step();
    }
}

// The panel reference is checked at load, so a level lacking it fails there with the field's name
// and not later, when the win panel is needed.
TEST(GameManagerSpawn, ALevelWithoutARequiredPanelIsRefusedAtLoadNamingTheReference) {
    // Written as null is as unset as left out.
    for (const char* line : {"", R"("uiWin": null,)"}) {
        SCOPED_TRACE(*line ? line : "absent");
        TestWorld world;
        addHeroes(world);
        Level level;
        level.uiWinLine = line;
        setBuild(world, 2, level);
        EXPECT_FALSE(world.loadBuildScene(1));
        ASSERT_FALSE(world.loadErrors().empty());
        EXPECT_NE(world.loadErrors()[0].find("GameManager needs the reference 'uiWin'"), std::string::npos)
            << world.loadErrors()[0];
    }
}

// --- Progress ---------------------------------------------------------------------------

TEST(GameManagerProgress, PercentRoundsHalvesToTheEvenNeighbour) {
    // Halves tell the rounding modes apart: 0.125 is 12.5 percent and shows 12, and 0.625 is 62.5
    // and shows 62, where rounding halves up would give 13 and 63. 0.135 goes up to 14 because 14
    // is the even neighbour.
    const struct {
        float p;
        int32_t shown;
    } cases[] = {{0.f, 0}, {0.125f, 12}, {0.135f, 14}, {0.5f, 50}, {0.625f, 62}, {0.635f, 64}, {0.994f, 99},
                 {0.996f, 100}, {1.f, 100}};
    for (const auto& c : cases) EXPECT_EQ(game::GameManager::progressPercent(c.p), c.shown) << c.p;
}

TEST(GameManagerProgress, TheLabelFollowsTheBestDistanceCoveredAndNeverGoesDown) {
    TestWorld world;
    addHeroes(world, Hero{.gravityScale = 0});
    Level level;
    // With neither floor nor gravity, the character stays exactly where the test puts it.
    level.withFloor = false;
    level.marker = {0, 0.5f, 0};
    // Marker and goal share the same height and lie 8 apart, so each unit walked towards the goal
    // is worth 12.5 percent.
    level.goal = {8, 0.5f, 0};
    setBuild(world, 2, level);
    ASSERT_TRUE(world.loadBuildScene(1));
    passFreeze(world);
    EXPECT_FLOAT_EQ(gm(world)->maxdistance, 8.f);

    // The rows are one continuous walk and depend on their order. At -4 a measure of plain
    // distance from the start would show 50, but the label stays 0. Stepping back from 5 to 2
    // keeps 62, and leaving the goal for 3 keeps 100.
    const struct {
        float x;
        const char* shown;
    } walk[] = {
        {0, "0"}, {-4, "0"},  // away from the goal: the label stays
        {4, "50"}, {5, "62"},  // 62.5 shows 62
        {2, "62"}, {8, "100"}, {3, "100"},
    };
    for (const auto& w : walk) {
        player(world)->transform().setPosition({w.x, 0.5f, 0});
        world.step(3);
        EXPECT_EQ(progressText(world), w.shown) << "at x = " << w.x;
    }
    // The stored value is the best fraction reached, 8 / 8 = 1, although the walk ended at x = 3.
    EXPECT_FLOAT_EQ(gm(world)->pastDistance, 1.f);
}

TEST(GameManagerProgress, TheLevelNameLabelShowsTheSceneName) {
    TestWorld world;
    addHeroes(world);
    setBuild(world, 4);
    // Level 3 is loaded instead of 1, so a label or number stuck at the first level would show.
    ASSERT_TRUE(world.loadBuildScene(3));
    world.step();
    EXPECT_EQ(world.component<Text>("UI/HUD/LevelName")->text(), "3");
    EXPECT_EQ(gm(world)->sceneNumber, 3);
}
