#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TestWorld;

TEST(Ref, ReadsEmptyOnceItsObjectIsGoneEvenWhenTheSlotIsReused) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "A"}]})"));
    Ref<SceneObject> a(world.find("A"));
    world.scene().destroy(*a);
    world.step();
    SceneObject& b = world.scene().spawnObject("B");  // may take A's slot
    EXPECT_FALSE(a);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(Ref<SceneObject>(&b).get(), &b);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "P", "position": [10, 0], "rotation": 90, "scale": [2, 2],
         "children": [{"name": "C", "position": [1, 0]}]}]})"));
    const Vec3 c = world.find("P/C")->transform().position();
    EXPECT_NEAR(c.x, 10, 1e-5);
    EXPECT_NEAR(c.y, 2, 1e-5);
    world.find("P/C")->transform().setPosition({0, 0, 0});
    const Vec3 local = world.find("P/C")->transform().localPosition();
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, 5, 1e-5);
    EXPECT_NEAR(world.find("P/C")->transform().position().x, 0, 1e-5);
}
