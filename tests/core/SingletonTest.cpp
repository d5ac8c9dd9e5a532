// The managers' singleton convention and its two variants.
#include "core/Singleton.hpp"
#include "level/GameManager.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include "platform/reflect/Registry.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

namespace {
// Each variant claims in awake and releases in onDestroy, so the shared instance follows the
// component's lifetime and a destroyed manager is not left behind in Instance.
class FirstWins : public Component, public game::Singleton<FirstWins> {
public:
    void awake() override { claimInstance(this); }
    void onDestroy() override { releaseInstance(this); }
};
// Differs from FirstWins only in the claim: a later awake takes over the instance, and the
// displaced holder keeps both its object and its place in the scene.
class NewestWins : public Component, public game::Singleton<NewestWins> {
public:
    void awake() override { claimNewest(this); }
    void onDestroy() override { releaseInstance(this); }
};
class KeepAlive : public Component, public game::Singleton<KeepAlive> {
public:
    // Holds what claimKeepAlive returned, which lets a test check that the survivor's own claim
    // succeeded, apart from what Instance reports.
    bool claimed = false;
    void awake() override { claimed = claimKeepAlive(this); }
    void onDestroy() override { releaseInstance(this); }
};

// The type is pasted between quotes that belong to the raw literals, so it must be the registered
// name, such as TestFirstWins, and contain nothing that needs JSON escaping. One is listed before
// Two, and the tests rely on that order to know which is the newcomer.
std::string two(const std::string& type) {
    return R"({"name": "s", "objects": [{"name": "One", "components": [{"type": ")" + type +
           R"("}]}, {"name": "Two", "components": [{"type": ")" + type + R"("}]}]})";
}
}  // namespace

// Scenes name components by these strings, so a name changed here has to change in the JSON of the
// tests too.
PLATFORM_REGISTER(SingletonTestComponents) {
    r.component<FirstWins>("TestFirstWins");
    r.component<NewestWins>("TestNewestWins");
    r.component<KeepAlive>("TestKeepAlive");
}

TEST(Singleton, TheUsualVariantKeepsTheFirstAndTheNewcomerDestroysItsObject) {
    TestWorld world;
    ASSERT_TRUE(world.load(two("TestFirstWins")));
    EXPECT_EQ(FirstWins::Instance(world.runtime()), world.component<FirstWins>("One"));
    EXPECT_EQ(world.find("Two"), nullptr);
    // No step runs between the destroy and the next check, so the release must happen within
    // destroy itself.
    world.scene().destroy(*world.find("One"));
    EXPECT_EQ(FirstWins::Instance(world.runtime()), nullptr);  // a destroyed instance clears Instance
}

TEST(Singleton, TheNewestWinsVariantTakesTheLastCreated) {
    TestWorld world;
    ASSERT_TRUE(world.load(two("TestNewestWins")));
    EXPECT_EQ(NewestWins::Instance(world.runtime()), world.component<NewestWins>("Two"));
    EXPECT_NE(world.find("One"), nullptr);
}

TEST(Singleton, TheKeepAliveVariantCountsLiveComponentsAndSurvivesSceneLoads) {
    TestWorld world;
    // Index 0 holds the pair and index 1 the single newcomer; loadScene below refers to them by
    // these positions.
    world.setBuildScenes({two("TestKeepAlive"),
                          R"({"name": "next", "objects": [{"name": "Three", "components": [{"type": "TestKeepAlive"}]}]})"});
    ASSERT_TRUE(world.loadBuildScene(0));
    // One counts two live copies and leaves; Two then counts only itself.
    EXPECT_EQ(world.find("One"), nullptr);
    auto* two = world.component<KeepAlive>("Two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->claimed);
    EXPECT_EQ(KeepAlive::Instance(world.runtime()), two);
    world.runtime().loadScene(1);
    // The new scene is inspected only after a step has followed the load request.
    world.step();
    EXPECT_EQ(world.scene().name(), "next");
    EXPECT_EQ(world.find("Three"), nullptr);  // the newcomer found the survivor and left
    EXPECT_EQ(KeepAlive::Instance(world.runtime()), two);
    EXPECT_TRUE(two->object().survivesSceneLoads());
    // Exactly one copy in the new scene shows both that the survivor was carried over and that
    // Three is gone.
    EXPECT_EQ(world.scene().findObjectsOfType<KeepAlive>().size(), 1u);
}

TEST(Singleton, EachRuntimeKeepsItsOwnInstances) {
    // Two worlds side by side, as the tests and the level solver run them: the second's
    // manager is its own, and neither's creation or destruction touches the other's.
    TestWorld first, second;
    // Both worlds use the same object name and component type, leaving the runtime as the only
    // thing that can keep the instances apart.
    ASSERT_TRUE(first.load(R"({"name": "a", "objects": [{"name": "One", "components": [{"type": "TestFirstWins"}]}]})"));
    ASSERT_TRUE(second.load(R"({"name": "b", "objects": [{"name": "One", "components": [{"type": "TestFirstWins"}]}]})"));
    FirstWins* a = first.component<FirstWins>("One");
    FirstWins* b = second.component<FirstWins>("One");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << "the second world's manager took the first's for its rival";
    EXPECT_EQ(FirstWins::Instance(first.runtime()), a);
    EXPECT_EQ(FirstWins::Instance(second.runtime()), b);
    first.scene().destroy(*first.find("One"));
    first.step();
    EXPECT_EQ(FirstWins::Instance(first.runtime()), nullptr);
    EXPECT_EQ(FirstWins::Instance(second.runtime()), b);
}

TEST(Singleton, TwoLevelsInOneProcessEachHaveTheirLevelControllerAndPlayer) {
    TestWorld first, second;
    for (TestWorld* w : {&first, &second}) {
        std::vector<std::string> errors;
        ASSERT_TRUE(w->runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        ASSERT_TRUE(w->loadBuildScene(1));
        w->step();
    }
    // The checks wait for a second loop so that both levels are alive; checked inside the first
    // loop, the first world would be judged before the second could disturb it.
    for (TestWorld* w : {&first, &second}) {
        const game::Player* player = game::Player::Instance(w->runtime());
        ASSERT_NE(game::GameManager::Instance(w->runtime()), nullptr);
        ASSERT_NE(player, nullptr);
        // A non-null player is not enough: one instance shared by both worlds would pass that
        // check, but its scene could match only one of them.
        EXPECT_EQ(&player->scene(), &w->scene());
    }
}
