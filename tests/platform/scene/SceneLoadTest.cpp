// Scene loads: what survives, when the switch happens, references into the old scene.
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Keeper carries a Recorder so that its update count can show it still runs after a load. Plain
// has a child so that the tests can also see what happens below the top level.
const char* kFirst = R"({"name": "first", "objects": [
  {"name": "Keeper", "components": [{"type": "Recorder", "fields": {"id": "keeper"}}]},
  {"name": "Plain", "children": [{"name": "Leaf"}]}
]})";
const char* kSecond = R"({"name": "second", "objects": [{"name": "Fresh"}]})";
}  // namespace

TEST(SceneLoad, DiscardsEveryObjectNotMarkedToSurviveAndTakesEffectAtTheEndOfTheFrame) {
    TestWorld world;
    world.setBuildScenes({kFirst, kSecond});
    ASSERT_TRUE(world.loadBuildScene(0));
    world.step();
    // Only Keeper is marked. Plain stays unmarked as the counterpart, and the refs taken here are
    // what tell survival from a new object of the same name.
    world.find("Keeper")->markSurviveSceneLoads();
    Ref<SceneObject> plain(world.find("Plain"));
    Ref<SceneObject> keeper(world.find("Keeper"));

    // This only asks for the load. The old scene stays current until the step below completes its
    // frame.
    world.runtime().loadScene(1);
    EXPECT_EQ(world.scene().name(), "first");  // not yet
    world.step();
    EXPECT_EQ(world.scene().name(), "second");
    EXPECT_EQ(world.scene().buildIndex(), 1);
    EXPECT_FALSE(plain);
    ASSERT_TRUE(keeper);
    // The same address as before, so the object itself moved over and was not rebuilt from the
    // file.
    EXPECT_EQ(world.find("Keeper"), keeper.get());
    EXPECT_NE(world.find("Fresh"), nullptr);
    EXPECT_EQ(world.find("Plain/Leaf"), nullptr);
    // The survivor keeps running in the new scene.
    const int before = keeper->getComponent<testsupport::Recorder>()->updates;
    world.step();
    EXPECT_EQ(keeper->getComponent<testsupport::Recorder>()->updates, before + 1);
}

TEST(SceneLoad, BackgroundLoadReportsDoneAfterTheSwitch) {
    TestWorld world;
    world.setBuildScenes({kFirst, kSecond});
    ASSERT_TRUE(world.loadBuildScene(0));
    auto load = world.runtime().loadSceneAsync(1);
    EXPECT_FALSE(load->isDone());
    // The number of frames a background load takes is not fixed, so the loop steps until it is
    // done. The limit of 600 turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 600 && !load->isDone(); ++i) world.step();
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(world.scene().name(), "second");
}

TEST(SceneLoad, ABadIndexIsReportedAndTheSceneStays) {
    TestWorld world;
    world.setBuildScenes({kFirst});
    ASSERT_TRUE(world.loadBuildScene(0));
    // With one build scene only index 0 exists.
    world.runtime().loadScene(7);
    world.step();
    EXPECT_EQ(world.scene().name(), "first");
    EXPECT_TRUE(world.logged("cannot load scene 7"));
}

TEST(SceneLoad, ABrokenSceneFileLeavesTheCurrentSceneWhole) {
    TestWorld world;
    // The text is valid JSON and fails only on its component type, so the load gets past parsing
    // before it is refused.
    world.setBuildScenes({kFirst, R"({"name": "broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"});
    ASSERT_TRUE(world.loadBuildScene(0));
    world.runtime().loadScene(1);
    world.step();
    EXPECT_EQ(world.scene().name(), "first");
    // Looks up a child as well, since a half-finished switch could leave the scene's name right
    // and its objects gone.
    EXPECT_NE(world.find("Plain/Leaf"), nullptr);
    EXPECT_TRUE(world.logged("unknown component type 'Nope'"));
}
