// The world's table of bodies: removals leave holes that close before the next
// step, and transform writes that change nothing leave the body alone.
#include "platform/physics/PhysicsTestSupport.hpp"

#include <gtest/gtest.h>

#include <ostream>

using namespace platform;
using namespace physicstest;

namespace {

// Writes the scale its object already has on every physics step, as a walker
// that faces the way it already faces does.
struct SameScaleEveryStep : Component {
    void fixedUpdate() override { transform().setLocalScale(transform().localScale()); }
};

class BodyTable : public ::testing::Test, public PhysicsWorldTest {
protected:
    void loadOrFail(const std::string& objects) {
        ASSERT_TRUE(load(objects)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
    }
    static std::string floating(const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D"}]})";
    }
};

TEST_F(BodyTable, ABodyWhoseScaleIsRewrittenUnchangedStillFallsAsleep) {
    loadOrFail(R"({"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
        {"name": "Crate", "position": [0, 0.5], "scale": [-1, 1], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})");
    object("Crate").addComponent<SameScaleEveryStep>();
    steps(200);  // Box2D puts a body to sleep after half a second at rest
    EXPECT_FALSE(body("Crate").box2dBody()->IsAwake()) << "an unchanged write must not teleport (and wake) the body";
}

TEST_F(BodyTable, BodiesAfterARemovedOneStillFollowTheirTransformsAndVelocities) {
    loadOrFail(floating("A", 0) + "," + floating("B", 3) + "," + floating("C", 6) + "," + floating("D", 9));
    steps(1);
    ASSERT_EQ(physics().bodyCount(), 4u);
    world.scene().destroy(object("B"));
    EXPECT_EQ(physics().bodyCount(), 3u) << "gone from the count at once";
    // Before the hole closes: C and D are reached through their places in the table.
    object("C").transform().setPosition({6, 5, 0});
    body("D").setVelocity({0, 1});
    body("A").setPosition({-1, 0});
    steps(1);
    EXPECT_NEAR(body("C").position().y, 5.f, 1e-5f) << "C teleported to where its transform was set";
    EXPECT_NEAR(body("D").position().y, 0.02f, 1e-5f) << "D moved one step at its new velocity";
    EXPECT_NEAR(object("D").transform().position().y, 0.02f, 1e-5f) << "and D's transform was written back";
    EXPECT_NEAR(object("A").transform().position().x, -1.f, 1e-5f);
    // After it closed: the same again through the renumbered table.
    world.scene().destroy(object("A"));
    body("D").setVelocity({1, 0});
    steps(1);
    EXPECT_EQ(physics().bodyCount(), 2u);
    EXPECT_NEAR(object("D").transform().position().x, 9.02f, 1e-5f);
    EXPECT_NEAR(object("C").transform().position().y, 5.f, 1e-5f);
    // Removing by a renumbered place takes that body's entry, not a neighbour's.
    world.scene().destroy(object("C"));
    steps(1);
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_NEAR(object("D").transform().position().x, 9.04f, 1e-5f) << "D is still written back";
}

TEST_F(BodyTable, ABodyCreatedIntoATableWithHolesIsSteppedLikeTheOthers) {
    loadOrFail(floating("A", 0) + "," + floating("B", 3));
    steps(1);
    world.scene().destroy(object("A"));
    SceneObject& late = world.scene().spawnObject("Late");
    late.transform().setPosition({20, 0, 0});
    auto& rb = late.addComponent<Rigidbody2D>();
    late.addComponent<BoxCollider2D>();
    rb.setGravityScale(0);
    rb.setVelocity({0, -1});
    steps(2);
    EXPECT_EQ(physics().bodyCount(), 2u);
    EXPECT_NEAR(late.transform().position().y, -0.04f, 1e-5f);
    late.transform().setPosition({30, 0, 0});
    steps(1);
    EXPECT_NEAR(rb.position().x, 30.f, 1e-5f);
}

// After many steps in which no followed transform changed, any way of moving a
// body's transform still brings the body along at the next step.
struct IdleThenMoved {
    const char* name;
    const char* followed;  // the object whose body is checked
    void (*move)(BodyTable& t);
    float x, y, degrees;  // where its body must then be
};

void PrintTo(const IdleThenMoved& c, std::ostream* os) { *os << c.name; }

class BodyTableIdle : public BodyTable, public ::testing::WithParamInterface<IdleThenMoved> {};

TEST_P(BodyTableIdle, MovesTheBodyThere) {
    loadOrFail(R"({"name": "Coin", "position": [2, 0], "components": [{"type": "CircleCollider2D"}]},
        {"name": "Holder", "children": [
            {"name": "Carried", "position": [5, 0], "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D"}]}]},
        {"name": "Parent", "position": [10, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, {"type": "BoxCollider2D"}],
         "children": [{"name": "Child", "position": [1, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, {"type": "BoxCollider2D"}]}]})");
    steps(30);
    const IdleThenMoved& c = GetParam();
    c.move(*this);
    steps(1);
    SceneObject& o = object(c.followed);
    const b2Body* b = o.getComponent<Rigidbody2D>() ? body(c.followed).box2dBody()
                                                     : o.getComponent<Collider>()->box2dFixture()->GetBody();
    EXPECT_NEAR(b->GetPosition().x, c.x, 1e-4f);
    EXPECT_NEAR(b->GetPosition().y, c.y, 1e-4f);
    EXPECT_NEAR(b->GetAngle() * 180.f / 3.14159265f, c.degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BodyTableIdle,
    ::testing::Values(
        IdleThenMoved{"StaticColliderSetPosition", "Coin",
                      [](BodyTable& t) { t.object("Coin").transform().setPosition({2, 3, 0}); }, 2, 3, 0},
        IdleThenMoved{"PlainParentMoved", "Holder/Carried",
                      [](BodyTable& t) { t.object("Holder").transform().setLocalPosition({0, -2, 0}); }, 5, -2, 0},
        IdleThenMoved{"PlainParentTurned", "Holder/Carried",
                      [](BodyTable& t) { t.object("Holder").transform().setLocalRotation(90); }, 0, 5, 90},
        IdleThenMoved{"BodyParentTeleported", "Parent/Child",
                      [](BodyTable& t) { t.object("Parent").transform().setPosition({20, 4, 0}); }, 21, 4, 0},
        IdleThenMoved{"OwnRotation", "Parent",
                      [](BodyTable& t) { t.object("Parent").transform().setRotation(45); }, 10, 0, 45}),
    [](const auto& info) { return std::string(info.param.name); });

// The write-back keeps a root's world pose at hand: it must be the pose the
// transform would derive afresh, and its children must follow it.
TEST_F(BodyTable, WrittenBackPosesMatchFreshlyDerivedOnes) {
    loadOrFail(R"({"name": "Spinner", "position": [1, 2], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D"}],
         "children": [{"name": "Tip", "position": [1, 0]}]})");
    body("Spinner").setVelocity({1, 0.5f});
    body("Spinner").box2dBody()->SetAngularVelocity(2.f);
    for (int i = 0; i < 5; ++i) {
        steps(7);
        Transform& t = object("Spinner").transform();
        const Vec3 kept = t.position();
        const float keptDegrees = t.rotation();
        const Vec3 tipKept = object("Spinner/Tip").transform().position();
        t.parentChanged();  // forgets the world values: derived again below
        EXPECT_EQ(t.position().x, kept.x);
        EXPECT_EQ(t.position().y, kept.y);
        EXPECT_EQ(t.rotation(), keptDegrees);
        EXPECT_NEAR(kept.x, body("Spinner").position().x, 1e-6f);
        const Vec3 tip = t.transformPoint({1, 0, 0});
        EXPECT_EQ(tipKept.x, tip.x) << "the child follows the written-back parent";
        EXPECT_EQ(tipKept.y, tip.y);
    }
    EXPECT_GT(object("Spinner").transform().rotation(), 30.f) << "it did turn";
}

}  // namespace
