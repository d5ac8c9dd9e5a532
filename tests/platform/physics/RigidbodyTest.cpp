// Rigidbody2D: impulses and mass, body types, and the transform kept in step
// with the body in both directions.
#include "platform/physics/PhysicsTestSupport.hpp"
#include "platform/runtime/StateDump.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;
using namespace physicstest;

namespace {

class Rigidbody2DTest : public ::testing::Test, public PhysicsWorldTest {
protected:
    // Returns void because a failed ASSERT_TRUE returns from the function it stands in. That
    // function is this helper, so the calling test runs on after a failed load.
    void loadOrFail(const std::string& objects, const std::string& settings = "{}") {
        ASSERT_TRUE(load(objects, settings)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
    }
};

// One body whose mass is known in advance. The strings are pieces of JSON put together by the
// test; massField begins with a comma because it continues the fields object after velocity.
struct ImpulseCase {
    const char* name;
    const char* collider;  // component entry
    const char* scale;
    const char* massField;  // ", \"mass\": 4" or ""
    float expectedMass;
};

class Rigidbody2DImpulse : public Rigidbody2DTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(Rigidbody2DImpulse, ChangesTheVelocityAtOnceByImpulseOverMass) {
    const ImpulseCase& c = GetParam();
    loadOrFail(std::string(R"({"name": "Body", "scale": )") + c.scale + R"(, "components": [
        {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [1, -2])" +
               c.massField + "}}, " + c.collider + "]}");
    // The gravity scale is 0, so this step leaves the loaded velocity of (1, -2) as it was.
    steps(1);
    Rigidbody2D& rb = body("Body");
    // The tolerance grows with the mass: 6 may be off by 0.0006.
    EXPECT_NEAR(rb.mass(), c.expectedMass, 1e-4f * c.expectedMass);
    const Vec2 before = rb.velocity();
    EXPECT_NEAR(before.x, 1.f, 1e-5f);
    // No step runs between the two readings, so the impulse must act at once. With mass 6, (3, 6)
    // adds (0.5, 1) to the velocity.
    rb.addImpulse({3, 6});
    const Vec2 after = rb.velocity();
    EXPECT_NEAR(after.x - before.x, 3.f / c.expectedMass, 1e-4f);
    EXPECT_NEAR(after.y - before.y, 6.f / c.expectedMass, 1e-4f);
}

// The expected masses are area times density: 2 x 1 x 3 = 6 for the box and pi x 0.25, about
// 0.785, for the circle. The scaled box covers 2 x 3 = 6 at the default density of 1. The last row
// would also come to 6 from its shape, so the 4 shows that the set mass is used.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Rigidbody2DImpulse,
    ::testing::Values(
        ImpulseCase{"BoxMassIsDensityTimesArea",
                    R"({"type": "BoxCollider2D", "fields": {"size": [2, 1], "density": 3}})", "[1, 1]", "", 6.f},
        ImpulseCase{"CircleMassIsDensityTimesArea", R"({"type": "CircleCollider2D", "fields": {"radius": 0.5}})",
                    "[1, 1]", "", std::numbers::pi_v<float> * 0.25f},
        ImpulseCase{"ScaleEnlargesTheShape", R"({"type": "BoxCollider2D", "fields": {"size": [1, 1]}})", "[2, 3]", "",
                    6.f},
        ImpulseCase{"ASetMassWins", R"({"type": "BoxCollider2D", "fields": {"size": [2, 1], "density": 3}})", "[1, 1]",
                    R"(, "mass": 4)", 4.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The box of 2 x 2 weighs 4 at the default density. Zero is not a mass here but the request to go
// back to the computed one.
TEST_F(Rigidbody2DTest, AMassSetAtRunTimeReplacesTheComputedOneAndZeroBringsItBack) {
    loadOrFail(R"({"name": "Body", "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D", "fields": {"size": [2, 2]}}]})");
    Rigidbody2D& rb = body("Body");
    EXPECT_FLOAT_EQ(rb.mass(), 4.f);
    rb.setMass(10);
    EXPECT_FLOAT_EQ(rb.mass(), 10.f);
    // The Box2D body is asked as well, since a mass kept only in the component would not affect
    // the simulation.
    EXPECT_FLOAT_EQ(rb.box2dBody()->GetMass(), 10.f);
    rb.setMass(0);
    EXPECT_FLOAT_EQ(rb.mass(), 4.f);
}

TEST_F(Rigidbody2DTest, SwitchingToStaticStopsItWhereItStandsAndBackToDynamicLetsGravityAct) {
    loadOrFail(R"({"name": "Body", "position": [0, 10], "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D"}]})");
    Rigidbody2D& rb = body("Body");
    // Half a second of falling gives about -4.9 m/s, so there is real movement for the switch to
    // stop.
    steps(25);
    ASSERT_LT(rb.velocity().y, -4.f);
    rb.setBodyType(BodyType::Static);
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    // A copy, not a reference, so it still holds the old place after the next steps. The
    // comparison can be exact because a static body is not moved at all.
    const Vec3 stoppedAt = object("Body").transform().position();
    steps(50);
    EXPECT_EQ(object("Body").transform().position(), stoppedAt);
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));

    rb.setBodyType(BodyType::Dynamic);
    steps(50);  // 1 s of free fall from rest
    // The old speed must not come back with the dynamic type: added to this second of falling it
    // would give about -14.7.
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    EXPECT_LT(object("Body").transform().position().y, stoppedAt.y - 4.f);
}

TEST_F(Rigidbody2DTest, AKinematicBodyMovesByItsVelocityAloneAndIgnoresGravity) {
    loadOrFail(R"({"name": "Lift", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "velocity": [1, 0.5]}}, {"type": "BoxCollider2D"}]})");
    // One second at (1, 0.5) m/s. Gravity would have pulled y down by about 5, so reaching 0.5
    // shows that it is ignored.
    steps(50);
    const Vec3 p = object("Lift").transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, StepsWriteTheBodysPositionAndRotationBackToTheTransform) {
    loadOrFail(R"({"name": "Body", "position": [2, 5, 7], "components": [
        {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [0, -1]}}, {"type": "BoxCollider2D"}]})");
    Rigidbody2D& rb = body("Body");
    // Box2D takes radians per second while the transform reports degrees, so one second at pi / 2
    // has to read as 90.
    rb.box2dBody()->SetAngularVelocity(std::numbers::pi_v<float> / 2);  // a quarter turn per second
    // Taken before the steps, to show below that 50 write-backs leave the count as it was.
    const uint32_t changes = object("Body").transform().changeCount();
    steps(50);
    const Transform& t = object("Body").transform();
    EXPECT_NEAR(t.position().x, 2.f, 1e-4f);
    EXPECT_NEAR(t.position().y, 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(t.position().z, 7.f);  // depth is the transform's own
    EXPECT_NEAR(t.rotation(), 90.f, 1e-2f);
    EXPECT_EQ(t.position().xy(), rb.position());
    // Write-back is not a change that would teleport the body again.
    EXPECT_EQ(t.changeCount(), changes);
}

TEST_F(Rigidbody2DTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    loadOrFail(R"({"name": "Body", "components": [
        {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [2, 0]}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.25}}]})");
    // Ten steps at 2 m/s bring the body to x = 0.4, the place that the last query checks is empty
    // again.
    steps(10);
    object("Body").transform().setPosition({-5, 3, 0});
    steps(1);  // moved there before the step, then one step at 2 m/s
    Rigidbody2D& rb = body("Body");
    EXPECT_NEAR(rb.position().x, -5.f + 0.04f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 3.f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 2.f, 1e-5f);
    // The body is now at x = -4.96 with a radius of 0.25, so it still covers (-5, 3). This checks
    // that its shape moved along with it.
    EXPECT_EQ(physics().overlapCircle({-5, 3}, 0.1f), object("Body").getComponent<Collider>());
    EXPECT_EQ(physics().overlapCircle({0.4f, 0}, 0.1f), nullptr);
}

TEST_F(Rigidbody2DTest, SettingAParentsTransformCarriesAChildsBody) {
    loadOrFail(R"({"name": "Holder", "children": [{"name": "Body", "position": [1, 0], "components": [
        {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.25}}]}]})");
    // Only the parent is touched. The child's local x of 1 plus the parent's 10 gives the world x
    // of 11, which its body must take up in the next step.
    object("Holder").transform().setPosition({10, 0, 0});
    steps(1);
    EXPECT_NEAR(body("Holder/Body").position().x, 11.f, 1e-4f);
}

// Unlike a change to the transform, which the tests above follow with a step, setPosition must
// show in the transform, the body and the queries before any step runs.
TEST_F(Rigidbody2DTest, SetPositionMovesBodyAndTransformAtOnce) {
    loadOrFail(R"({"name": "Body", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})");
    Rigidbody2D& rb = body("Body");
    rb.setVelocity({0, -3});
    rb.setPosition({4, 4});
    EXPECT_EQ(object("Body").transform().position().xy(), (Vec2{4, 4}));
    EXPECT_EQ(rb.position(), (Vec2{4, 4}));
    EXPECT_EQ(physics().overlapCircle({4, 4}, 0.1f), object("Body").getComponent<Collider>());
    steps(1);
    EXPECT_LT(rb.position().y, 4.f);
    EXPECT_NEAR(rb.position().x, 4.f, 1e-5f);
}

TEST_F(Rigidbody2DTest, ADumpShowsTheCurrentVelocityAndBodyType) {
    loadOrFail(R"({"name": "Body", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})");
    steps(50);
    // Index 0 is the Rigidbody2D because it comes first in the scene's component list; changing
    // that order would read the collider's fields instead.
    const nlohmann::json fields = dumpObject(object("Body"))["components"][0]["fields"];
    EXPECT_EQ(fields["bodyType"], "Dynamic");
    EXPECT_NEAR(fields["velocity"][1].get<float>(), body("Body").velocity().y, 1e-6f);
    EXPECT_LT(fields["velocity"][1].get<float>(), -9.f);
}

TEST_F(Rigidbody2DTest, ADisabledBodyLeavesTheSimulationAndComesBackWhereItWasPut) {
    loadOrFail(
        R"({"name": "Body", "position": [0, 10], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})");
    Rigidbody2D& rb = body("Body");
    rb.setEnabled(false);
    // A second without simulation: y stays at exactly 10, and the queries do not find the body
    // either.
    steps(50);
    EXPECT_EQ(object("Body").transform().position().y, 10.f);
    EXPECT_EQ(physics().overlapCircle({0, 10}, 0.1f), nullptr);
    // Moved while out of the simulation, so enabling has to take the new place from the transform
    // and not return to (0, 10).
    object("Body").transform().setPosition({3, 20, 0});
    rb.setEnabled(true);
    steps(1);
    EXPECT_NEAR(rb.position().x, 3.f, 1e-5f);
    EXPECT_LT(rb.position().y, 20.f);
    // One step from rest falls only about 0.004. Had a second of gravity built up while the body
    // was disabled, it would fall about 0.2 and miss this bound.
    EXPECT_GT(rb.position().y, 19.9f);
}

TEST_F(Rigidbody2DTest, ABodyThatSurvivesASceneLoadCarriesOnInTheNextScenesWorld) {
    loadOrFail(R"({"name": "Keeper", "position": [0, 10], "components": [{"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "fields": {"radius": 0.5}}, {"type": "PhysicsProbe"}]})");
    steps(10);
    object("Keeper").markSurviveSceneLoads();
    // Copied out before the next load, to compare with where the body stands in the new world.
    const float y = body("Keeper").position().y;
    loadOrFail(R"({"name": "Floor", "position": [0, -0.5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [10, 1]}}]})");
    Rigidbody2D& rb = body("Keeper");
    ASSERT_NE(rb.box2dBody(), nullptr);
    // Surviving is not enough: the body has to belong to the new scene's Box2D world, or that
    // world's steps would not move it.
    EXPECT_EQ(rb.box2dBody()->GetWorld(), &physics().box2d());
    // The floor has no Rigidbody2D but still counts as a body, which makes two with the Keeper.
    EXPECT_EQ(physics().bodyCount(), 2u);
    EXPECT_NEAR(rb.position().y, y, 1e-5f);
    // Ten steps of gravity gave about -1.96 m/s, so a body that restarted from rest would fail
    // here.
    EXPECT_LT(rb.velocity().y, -1.f);  // still falling as it was
    // Three seconds, of which the remaining fall takes about 1.2, so the ball has time to settle
    // with its centre one radius above the floor's top at 0.
    steps(150);
    EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);  // landed on the new scene's floor
    EXPECT_EQ(probe("Keeper").collisionEnters, 1);
}

}  // namespace
