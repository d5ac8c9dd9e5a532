// The managers' singleton convention and its two variants.
#include "core/Singleton.hpp"
#include "support/TestWorld.hpp"

#include "platform/reflect/Registry.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// The three test components differ in the claim they make in awake. Each passes its own type to
// the template and so has its own Instance, which keeps the tests from disturbing one another.
class FirstWins : public Component, public game::Singleton<FirstWins> {
public:
    void awake() override { claimInstance(this); }
    // The copy that lost the claim runs this as well, so a release may clear Instance only when it
    // points to the caller; otherwise removing Two would also drop One.
    void onDestroy() override { releaseInstance(this); }
};
class NewestWins : public Component, public game::Singleton<NewestWins> {
public:
    void awake() override { claimNewest(this); }
    void onDestroy() override { releaseInstance(this); }
};
class KeepAlive : public Component, public game::Singleton<KeepAlive> {
public:
    // Keeps the result of the claim so a test can ask whether this copy won.
    bool claimed = false;
    void awake() override { claimed = claimKeepAlive(this); }
    void onDestroy() override { releaseInstance(this); }
};

// One is listed before Two, and that order decides which copy counts as first and which as newest.
std::string two(const std::string& type) {
    return R"({"name": "s", "objects": [{"name": "One", "components": [{"type": ")" + type +
           R"("}]}, {"name": "Two", "components": [{"type": ")" + type + R"("}]}]})";
}
}  // namespace

// Makes the classes available to scene JSON under these type names.
PLATFORM_REGISTER(SingletonTestComponents) {
    r.component<FirstWins>("TestFirstWins");
    r.component<NewestWins>("TestNewestWins");
    r.component<KeepAlive>("TestKeepAlive");
}

TEST(Singleton, TheUsualVariantKeepsTheFirstAndTheNewcomerDestroysItsObject) {
    TestWorld world;
    ASSERT_TRUE(world.load(two("TestFirstWins")));
    EXPECT_EQ(FirstWins::Instance(), world.component<FirstWins>("One"));
    EXPECT_EQ(world.find("Two"), nullptr);
    world.scene().destroy(*world.find("One"));
    EXPECT_EQ(FirstWins::Instance(), nullptr);  // a destroyed instance clears Instance
}

TEST(Singleton, TheNewestWinsVariantTakesTheLastCreated) {
    TestWorld world;
    ASSERT_TRUE(world.load(two("TestNewestWins")));
    EXPECT_EQ(NewestWins::Instance(), world.component<NewestWins>("Two"));
    // Here the loser only gives up Instance; its object stays in the scene.
    EXPECT_NE(world.find("One"), nullptr);
}

TEST(Singleton, TheKeepAliveVariantCountsLiveComponentsAndSurvivesSceneLoads) {
    TestWorld world;
    world.setBuildScenes({two("TestKeepAlive"),
                          R"({"name": "next", "objects": [{"name": "Three", "components": [{"type": "TestKeepAlive"}]}]})"});
    ASSERT_TRUE(world.loadBuildScene(0));
    // One counts two live copies and leaves; Two then counts only itself.
    EXPECT_EQ(world.find("One"), nullptr);
    auto* two = world.component<KeepAlive>("Two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->claimed);
    EXPECT_EQ(KeepAlive::Instance(), two);
    // The change of scene is checked only after the next step. The pointer two stays usable across
    // it because its object survives the load.
    world.runtime().loadScene(1);
    world.step();
    EXPECT_EQ(world.scene().name(), "next");
    EXPECT_EQ(world.find("Three"), nullptr);  // the newcomer found the survivor and left
    EXPECT_EQ(KeepAlive::Instance(), two);
    EXPECT_TRUE(two->object().survivesSceneLoads());
    // Searches by type, so a leftover copy under any object name would be found.
    EXPECT_EQ(world.scene().findObjectsOfType<KeepAlive>().size(), 1u);
}
