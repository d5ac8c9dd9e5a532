/*
 * Checks that a Ref goes empty with its object, and that a Transform's world values, change count
 * and kept results stay right. The tests load small scenes from JSON into a TestWorld and reach
 * objects by path, such as "P/C" for child C of P. A child's world position is its local one
 * scaled, turned and then moved by its parent, and setting a world position runs that backwards. A
 * Transform may keep the world values it has worked out, so a change to the parent, a write-back
 * or a new parent must not leave old ones behind. Writes that alter nothing must leave the change
 * count alone.
 */
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

using namespace platform;
using testsupport::TestWorld;

TEST(Ref, ReadsEmptyOnceItsObjectIsGoneEvenWhenTheSlotIsReused) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "A"}]})"));
    Ref<SceneObject> a(world.find("A"));
    world.scene().destroy(*a);
    // The frame runs before B is spawned, so that A's slot can be free for reuse by then.
    world.step();
    SceneObject& b = world.scene().spawnObject("B");  // may take A's slot
    EXPECT_FALSE(a);
    EXPECT_EQ(a.get(), nullptr);
    // A new Ref to B must work even if B sits in A's old slot; only the Ref taken from A reads
    // empty.
    EXPECT_EQ(Ref<SceneObject>(&b).get(), &b);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "P", "position": [10, 0], "rotation": 90, "scale": [2, 2],
         "children": [{"name": "C", "position": [1, 0]}]}]})"));
    // C's local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2).
    const Vec3 c = world.find("P/C")->transform().position();
    EXPECT_NEAR(c.x, 10, 1e-5);
    EXPECT_NEAR(c.y, 2, 1e-5);
    // The way back: (0, 0) less the parent's (10, 0) is (-10, 0), turned by -90 degrees it is (0,
    // 10), and divided by the scale of 2 it is the local (0, 5).
    world.find("P/C")->transform().setPosition({0, 0, 0});
    const Vec3 local = world.find("P/C")->transform().localPosition();
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, 5, 1e-5);
    EXPECT_NEAR(world.find("P/C")->transform().position().x, 0, 1e-5);
}

namespace {
struct SameValueCase {
    const char* name;
    void (*write)(Transform&);  // writes what the transform of "P/C" below already holds
};
}  // namespace

class TransformSameValue : public ::testing::TestWithParam<SameValueCase> {};

TEST_P(TransformSameValue, WritingTheValueItAlreadyHasCountsNoChange) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "P", "position": [4, 0], "children": [
            {"name": "C", "position": [1, 2], "rotation": 30, "scale": [2, -1]}]}]})"));
    Transform& t = world.find("P/C")->transform();
    // Read after loading, so changes made while the scene was built do not count.
    const uint32_t before = t.changeCount();
    GetParam().write(t);
    EXPECT_EQ(t.changeCount(), before);
    t.setLocalPosition({1, 2.5f, 0});
    EXPECT_EQ(t.changeCount(), before + 1) << "a different value still counts";
}

// In the last case the parent sits at (4, 0) without turn or scale, so world (5, 2) becomes
// exactly the local (1, 2) that is already there; a turned parent could bring a rounding
// difference that counts as a change. The final argument names each run after its case, so case
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Writes, TransformSameValue,
    ::testing::Values(SameValueCase{"LocalPosition", [](Transform& t) { t.setLocalPosition(t.localPosition()); }},
                      SameValueCase{"LocalRotation", [](Transform& t) { t.setLocalRotation(t.localRotation()); }},
                      SameValueCase{"LocalScale", [](Transform& t) { t.setLocalScale(t.localScale()); }},
                      SameValueCase{"WorldPositionThroughTheParent",
                                    [](Transform& t) { t.setPosition({5, 2, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, MinusZeroIsADifferentValueFromZero) {
    // Skipped writes must never change a result: -0 and 0 differ in what follows from them.
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "A"}]})"));
    Transform& t = world.find("A")->transform();
    const uint32_t before = t.changeCount();
    // Float comparison calls -0 and 0 equal, so a skip test built on == would drop this write and
    // lose the sign.
    t.setLocalPosition({-0.f, 0, 0});
    EXPECT_EQ(t.changeCount(), before + 1);
    EXPECT_TRUE(std::signbit(t.localPosition().x));
}

// The steps build on each other: each expected place follows from all changes made before it, so
// moving or removing a step alters the numbers after it.
TEST(Transform, KeptWorldValuesFollowEveryWayAParentCanChange) {
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "P", "children": [{"name": "C", "position": [1, 0]}]},
        {"name": "Q", "position": [0, 10], "rotation": 180}]})"));
    SceneObject& c = *world.find("P/C");
    SceneObject& p = *world.find("P");
    // Reading the values here also gives the child something to keep, which the next change of the
    // parent must then discard. Without a read between changes, a stale value could not show.
    auto expectAt = [&](float x, float y, float degrees, const char* after) {
        EXPECT_NEAR(c.transform().position().x, x, 1e-5) << after;
        EXPECT_NEAR(c.transform().position().y, y, 1e-5) << after;
        EXPECT_NEAR(c.transform().rotation(), degrees, 1e-4) << after;
    };
    expectAt(1, 0, 0, "under a parent at the origin");
    p.transform().setLocalPosition({3, 0, 0});
    expectAt(4, 0, 0, "the parent moved off the origin");
    p.transform().setLocalRotation(90);
    expectAt(3, 1, 90, "the parent turned");
    p.transform().setLocalScale({2, 2, 1});
    // The offset (1, 0) doubles to (2, 0) and turns to (0, 2), which added to the parent's (3, 0)
    // gives (3, 2).
    expectAt(3, 2, 90, "the parent grew");
    EXPECT_NEAR(c.transform().lossyScale().x, 2, 1e-6);
    // The write-back sets position and rotation but leaves the scale of 2, so the child lands at
    // (2, 0).
    p.transform().writeBack({0, 0, 0}, 0);
    expectAt(2, 0, 0, "physics wrote the parent back");
    // The child's local (1, 0) turned by 180 degrees is (-1, 0), and Q's (0, 10) brings it to (-1,
    // 10).
    world.scene().setParent(c, world.find("Q"), false);
    expectAt(-1, 10, 180, "moved under another parent, keeping its local values");
    EXPECT_NEAR(c.transform().lossyScale().x, 1, 1e-6);
    // Only the world position survives here: the 180 degrees came from Q, and the child's own
    // rotation is 0.
    world.scene().setParent(c, nullptr, true);
    expectAt(-1, 10, 0, "made a root, keeping its place (not its turn)");
}

TEST(Transform, WrittenBackWorldValuesAreBitForBitTheDerivedOnes) {
    // A write-back keeps the world values at once; they must be the very numbers
    // deriving them again from the local values gives, -0 included.
    TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [
        {"name": "Root"},
        {"name": "Group", "children": [{"name": "C"}]},
        {"name": "Moved", "position": [3, 1], "rotation": 30, "scale": [2, 1], "children": [{"name": "C"}]}]})"));
    struct Written {
        Vec3 position;
        float degrees;
    };
    const Written writes[] = {{{-0.f, -0.f, -0.f}, -0.f}, {{0, 0, 0}, 0}, {{1.5f, -2.25f, 0.5f}, 45}, {{-7, 3, 0}, -90}};
    // Comparing bits tells -0 from 0 and shows a difference in the last digit, which == on floats
    // or a tolerance would hide.
    auto bits = [](Vec3 v) { return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                               std::bit_cast<uint32_t>(v.z)}; };
    // The paths cover no parent, a parent that changes nothing, and a parent whose 30 degree turn
    // and uneven scale make the conversion round.
    for (const char* path : {"Root", "Group/C", "Moved/C"})
        for (const Written& w : writes) {
            SceneObject& o = *world.find(path);
            Transform& t = o.transform();
            t.writeBack(w.position, w.degrees);
            // The local values are the written ones turned into the parent's space.
            const Vec3 expectedLocal = o.parent() ? o.parent()->transform().inverseTransformPoint(w.position) : w.position;
            EXPECT_EQ(bits(t.localPosition()), bits(expectedLocal)) << path;
            // These must be read before parentChanged() below; read after it, both sides of the
            // comparison would be freshly derived and could not differ.
            const Vec3 keptPosition = t.position(), keptScale = t.lossyScale();
            const float keptRotation = t.rotation();
            t.parentChanged();  // forgets the kept values
            const std::string where = std::string(path) + " at " + std::to_string(w.position.x);
            EXPECT_EQ(bits(keptPosition), bits(t.position())) << where;
            EXPECT_EQ(std::bit_cast<uint32_t>(keptRotation), std::bit_cast<uint32_t>(t.rotation())) << where;
            EXPECT_EQ(bits(keptScale), bits(t.lossyScale())) << where;
        }
}
