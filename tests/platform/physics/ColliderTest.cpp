// Colliders: world bounds with scale and rotation, bodies of their own or a
// parent's, shapes changed at run time, and sizes refused when the data is read.
#include "platform/physics/PhysicsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace physicstest;

namespace {

// Builds small scenes from JSON text, steps them where time matters, and checks colliders from
// outside: through bounds, overlap queries, body mass and the lines the world reports. Object
// tests go through loadOrFail, then look objects up by name or path. The validation cases call
// load directly, because there a failed load is the expected result. Two suites are tables: one
// pairs a transform and collider with its world corners, the other pairs a bad field with part of
// its error. Expected positions rest on a step of 0.02 s, so 50 steps at 1 unit/s cover 1 unit.
class ColliderTest : public ::testing::Test, public PhysicsWorldTest {
protected:
    // A gtest ASSERT needs a function returning void, and when it fails it leaves this helper, not
    // the test that called it.
    void loadOrFail(const std::string& objects, const std::string& settings = "{}") {
        ASSERT_TRUE(load(objects, settings)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
    }
};

// One row of the bounds table; name also becomes the test's suffix, so it has to be unique and
// free of spaces.
struct BoundsCase {
    const char* name;
    // A fragment without outer braces: the test puts the name and the braces around it.
    const char* object;  // position, rotation, scale and one collider
    Vec2 min, max;
};

class ColliderBounds : public ColliderTest, public ::testing::WithParamInterface<BoundsCase> {};

// The corners are compared within 1e-4 because scaling and turning are done in floats. Size and
// centre are checked against values worked out from the same corners, so a row needs no further
// numbers.
TEST_P(ColliderBounds, FollowTheTransformsPositionScaleAndRotation) {
    const BoundsCase& c = GetParam();
    loadOrFail(std::string(R"({"name": "Thing", )") + c.object + "}");
    const Bounds2D b = object("Thing").getComponent<Collider>()->bounds();
    EXPECT_NEAR(b.min.x, c.min.x, 1e-4f);
    EXPECT_NEAR(b.min.y, c.min.y, 1e-4f);
    EXPECT_NEAR(b.max.x, c.max.x, 1e-4f);
    EXPECT_NEAR(b.max.y, c.max.y, 1e-4f);
    EXPECT_NEAR(b.size().x, c.max.x - c.min.x, 1e-4f);
    EXPECT_NEAR(b.center().y, (c.min.y + c.max.y) / 2, 1e-4f);
}

// The offset is scaled along with the size. In BoxWithOffsetAndScale, 2 x 1 becomes 4 x 3 and the
// offset (0.5, 1) becomes (1, 3), so the centre is (2, 5) and the corners are (0, 3.5) and (4,
// 6.5). A negative scale flips the offset but not the extent: the mirrored box is centred on x =
// -1 and still 2 wide. A circle stays round, so its radius takes the larger factor: 0.5 * 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBounds,
    ::testing::Values(
        BoundsCase{"Box",
                   R"("position": [1, 2], "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 1]}}])",
                   {0, 1.5f},
                   {2, 2.5f}},
        BoundsCase{"BoxWithOffsetAndScale",
                   R"("position": [1, 2], "scale": [2, 3], "components": [
                       {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [0.5, 1]}}])",
                   {0, 3.5f},
                   {4, 6.5f}},
        BoundsCase{
            "MirroredScaleKeepsTheSize",
            R"("scale": [-1, 1], "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [1, 0]}}])",
            {-2, -0.5f},
            {0, 0.5f}},
        BoundsCase{"BoxTurnedAQuarter",
                   R"("rotation": 90, "components": [{"type": "BoxCollider2D", "fields": {"size": [4, 2]}}])",
                   {-1, -2},
                   {1, 2}},
        BoundsCase{
            "CircleTakesTheLargerScale",
            R"("position": [0, 1], "scale": [1, 2], "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.5}}])",
            {-1, 0},
            {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, WithoutARigidbodyItIsStaticAndMovesOnlyWithItsTransform) {
    loadOrFail(R"({"name": "Wall", "position": [0, 5], "components": [{"type": "BoxCollider2D"}]})");
    // A body under gravity would have dropped far below y = 5 by now.
    steps(50);
    EXPECT_EQ(object("Wall").transform().position().y, 5.f);
    EXPECT_EQ(object("Wall").getComponent<Collider>()->attachedRigidbody(), nullptr);
    object("Wall").transform().setPosition({3, 0, 0});
    steps(1);
    EXPECT_EQ(physics().overlapCircle({3, 0}, 0.1f), object("Wall").getComponent<Collider>());
    // The old place must be empty too, or the move would have left a second shape behind.
    EXPECT_EQ(physics().overlapCircle({0, 5}, 0.1f), nullptr);
}

TEST_F(ColliderTest, AChamferCutsTheBoxesCornersAndKeepsItsOutline) {
    // A 2 x 2 box, scaled 2 across, rotated a quarter turn: the cut follows scale and rotation.
    loadOrFail(R"({"name": "Box", "rotation": 90, "scale": [2, 1], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [2, 2], "chamfer": [0.4, 0.4]}}]})");
    steps(1);
    const Collider* box = object("Box").getComponent<Collider>();
    // World half sizes: 1 across (was y), 2 up (was x); cuts 0.4 across, 0.8 up.
    const struct {
        Vec2 at;
        bool inside;
    } probes[] = {
        {{0.95f, 1.95f}, false}, {{-0.95f, -1.95f}, false},  // cut corners
        {{0.95f, 0.f}, true},    {{0.f, 1.95f}, true},       // face middles: the outline is kept
        {{0.5f, 1.95f}, true},   {{0.95f, 1.1f}, true},      // just inside the cut
    };
    // The cut near (1, 2) runs from (0.6, 2) to (1, 1.2). The probe (0.5, 1.95) also catches
    // swapped axes: with 0.8 across and 0.4 up, the edge at x = 0.5 would be at y = 1.85, and the
    // probe would fall outside.
    for (const auto& p : probes) {
        SCOPED_TRACE(::testing::Message() << "(" << p.at.x << ", " << p.at.y << ")");
        EXPECT_EQ(physics().overlapCircle(p.at, 0.01f) == box, p.inside);
    }
}

// The arm has no Rigidbody2D, so its shape hangs on the cart's body, adding mass there (1 x 1 at
// density 2 gives 2) but no body of its own. Trigger events still go to the object that holds the
// collider.
TEST_F(ColliderTest, AChildsColliderRidesOnTheParentsBodyAndReportsToTheChild) {
    loadOrFail(R"(
      {"name": "Cart", "components": [
          {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [1, 0]}}, {"type": "PhysicsProbe"}],
       "children": [{"name": "Arm", "position": [2, 0], "components": [
          {"type": "BoxCollider2D", "fields": {"size": [1, 1], "density": 2}}, {"type": "PhysicsProbe"}]}]},
      {"name": "Flag", "position": [5, 0], "components": [
          {"type": "CircleCollider2D", "fields": {"radius": 0.2, "isTrigger": true}}]})");
    Collider& arm = *object("Cart/Arm").getComponent<Collider>();
    Rigidbody2D& cart = body("Cart");
    EXPECT_EQ(arm.attachedRigidbody(), &cart);
    EXPECT_EQ(cart.colliders(), (std::vector<Collider*>{&arm}));
    EXPECT_FLOAT_EQ(cart.mass(), 2.f);
    EXPECT_EQ(physics().bodyCount(), 2u);  // the cart's and the flag's own
    steps(50);
    // The arm starts at x = 2 and the cart moves it 1 unit in these 50 steps.
    EXPECT_NEAR(object("Cart/Arm").transform().position().x, 3.f, 1e-4f);
    EXPECT_NEAR(arm.bounds().center().x, 3.f, 1e-4f);
    EXPECT_EQ(physics().overlapCircle({3, 0}, 0.1f), &arm);
    // The arm's centre goes on from 3 to 5, and its front edge, 0.5 ahead, meets the flag's edge
    // at x = 4.8 on the way.
    steps(100);  // the arm passes the flag
    EXPECT_EQ(probe("Cart/Arm").triggerEnters, 1);
    EXPECT_EQ(probe("Cart").triggerEnters, 0);
}

TEST_F(ColliderTest, MovingAChildMovesItsShapeOnTheParentsBody) {
    loadOrFail(R"({"name": "Cart", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}],
       "children": [{"name": "Arm", "position": [2, 0], "components": [{"type": "BoxCollider2D"}]}]})");
    // The cart stands at the origin, so this local position is also the world position queried
    // below.
    object("Cart/Arm").transform().setLocalPosition({-2, 1, 0});
    steps(1);
    Collider& arm = *object("Cart/Arm").getComponent<Collider>();
    EXPECT_EQ(physics().overlapCircle({-2, 1}, 0.1f), &arm);
    EXPECT_EQ(physics().overlapCircle({2, 0}, 0.1f), nullptr);
}

TEST_F(ColliderTest, ARigidbodyAddedLaterTakesOverTheObjectsCollider) {
    loadOrFail(
        R"({"name": "Crate", "position": [0, 10], "components": [{"type": "BoxCollider2D", "fields": {"density": 3}}]})");
    Collider& box = *object("Crate").getComponent<Collider>();
    Rigidbody2D& rb = object("Crate").addComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_FLOAT_EQ(rb.mass(), 3.f);
    // The static body that held the collider must be gone: a count of 2 would mean it was left
    // behind.
    EXPECT_EQ(physics().bodyCount(), 1u);
    steps(10);
    EXPECT_LT(object("Crate").transform().position().y, 10.f);
}

TEST_F(ColliderTest, ChangingTheSizeAtRunTimeChangesWhatIsFoundAndTheMass) {
    loadOrFail(R"({"name": "Box", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]},
      {"name": "Ball", "position": [5, 0], "components": [{"type": "CircleCollider2D"}]})");
    auto& box = *object("Box").getComponent<BoxCollider2D>();
    // The 1-wide box ends at x = 0.5 and the probe begins at 1.4. At width 4 the box ends at 2 and
    // covers it, with no step in between.
    EXPECT_EQ(physics().overlapCircle({1.5f, 0}, 0.1f), nullptr);
    box.setSize({4, 1});
    EXPECT_EQ(physics().overlapCircle({1.5f, 0}, 0.1f), &box);
    EXPECT_FLOAT_EQ(body("Box").mass(), 4.f);
    EXPECT_NEAR(box.bounds().size().x, 4.f, 1e-5f);

    auto& ball = *object("Ball").getComponent<CircleCollider2D>();
    ball.setRadius(2);
    // With radius 2 the ball, centred on x = 5, reaches left to 3, just past the probe's centre.
    EXPECT_EQ(physics().overlapCircle({3.2f, 0}, 0.1f), &ball);
    box.setSize({0, 1});  // refused
    ball.setRadius(-1);
    // A refused value leaves the last good one in place and adds one error line for each call,
    // hence the count of 2.
    EXPECT_EQ(box.size(), (Vec2{4, 1}));
    EXPECT_EQ(ball.radius(), 2.f);
    EXPECT_EQ(world.errorLines().size(), 2u);
}

// One row of the refusal table: a whole component object with one bad field, and a piece of the
// message it must produce.
struct BadField {
    const char* name;
    const char* component;
    const char* expected;  // in the error line
};

class ColliderValidation : public ColliderTest, public ::testing::WithParamInterface<BadField> {};

// Exactly one error is expected, so a bad field must not set off further complaints about the same
// component.
TEST_P(ColliderValidation, RefusesTheSceneBeforeCreatingAnything) {
    const BadField& c = GetParam();
    EXPECT_FALSE(load(std::string(R"({"name": "Thing", "components": [)") + c.component + "]}"));
    ASSERT_EQ(world.loadErrors().size(), 1u);
    EXPECT_NE(world.loadErrors()[0].find(c.expected), std::string::npos) << world.loadErrors()[0];
}

// The first row spells out the full message, including the path by index and object name; the
// others keep the part that tells them apart. Zero is refused for sizes and radii but allowed for
// chamfer and density, so those two are tried with negative numbers.
INSTANTIATE_TEST_SUITE_P(
    Fields, ColliderValidation,
    ::testing::Values(
        BadField{"ZeroWidth", R"({"type": "BoxCollider2D", "fields": {"size": [0, 1]}})",
                 "/objects/0 (Thing)/components/0/fields/size: expected a size with both sides above 0, got [0,1]"},
        BadField{"NegativeHeight", R"({"type": "BoxCollider2D", "fields": {"size": [1, -2]}})", "both sides above 0"},
        BadField{"OneNumber", R"({"type": "BoxCollider2D", "fields": {"size": [1]}})", "expected [width, height]"},
        BadField{"NegativeChamfer", R"({"type": "BoxCollider2D", "fields": {"chamfer": [-0.1, 0.02]}})",
                 "fields/chamfer: expected two numbers, 0 or more, got [-0.1,0.02]"},
        BadField{"OneNumberChamfer", R"({"type": "BoxCollider2D", "fields": {"chamfer": 0.1}})",
                 "expected [across, up]"},
        BadField{"ZeroRadius", R"({"type": "CircleCollider2D", "fields": {"radius": 0}})",
                 "fields/radius: expected a number above 0, got 0"},
        BadField{"NegativeRadius", R"({"type": "CircleCollider2D", "fields": {"radius": -0.5}})", "above 0"},
        BadField{"NegativeDensity", R"({"type": "BoxCollider2D", "fields": {"density": -1}})",
                 "fields/density: expected a number, 0 or more"},
        BadField{"UnknownBodyType", R"({"type": "Rigidbody2D", "fields": {"bodyType": "Floating"}})",
                 "expected one of Dynamic, Kinematic, Static"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
