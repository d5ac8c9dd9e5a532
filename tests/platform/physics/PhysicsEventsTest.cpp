// Trigger and collision events: delivered after the step that found them, to
// the components of both objects, once per contact start; and safe to react to
// by destroying things.
#include "platform/physics/PhysicsTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace physicstest;

namespace {

// Steps small scenes and checks which trigger and collision events the probes on both objects
// receive, by their counters or by the shared text journal. Journal tests depend on position:
// lines are appended in delivery order, so a test reads them in pairs, one line for each side of
// an event. Other tests hook a probe's callback and destroy objects or change body types while
// events are being delivered, then check what the remaining listeners heard. Distances rest on a
// step of 0.02 s, so the glider at 5 m/s moves 0.1 m per step.
class PhysicsEvents : public ::testing::Test, public PhysicsWorldTest {
protected:
    void loadOrFail(const std::string& objects, const std::string& settings = "{}") {
        // The empty check keeps front() off an empty list when loading fails without a message.
        ASSERT_TRUE(load(objects, settings)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
    }
    // The journal lines from `from` on, sorted: the two sides of one event come in Box2D's order.
    static std::vector<std::string> sorted(std::size_t from, std::size_t to) {
        // Takes the half-open range [from, to), which must lie within the journal. Sorting one
        // pair at a time hides the order of the two sides but still checks that enters come before
        // exits.
        std::vector<std::string> v(journal().begin() + static_cast<long>(from),
                                   journal().begin() + static_cast<long>(to));
        std::sort(v.begin(), v.end());
        return v;
    }
};

// A probe gliding right at 5 m/s without gravity, through a 1 m trigger at the origin.
const char* kGlider = R"(
  {"name": "Zone", "components": [
      {"type": "BoxCollider2D", "fields": {"size": [1, 1], "isTrigger": true}}, {"type": "PhysicsProbe"}]},
  {"name": "Glider", "position": [-3, 0], "components": [
      {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [5, 0]}},
      {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]})";

// A ball dropped 1.5 m onto the ground, whose top is at y = 0.
const char* kDrop = R"(
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [20, 1]}}, {"type": "PhysicsProbe"}]},
  {"name": "Ball", "layer": "Player", "position": [0, 2], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.5}}, {"type": "PhysicsProbe"}]})";

TEST_F(PhysicsEvents, ATriggerReportsOneEnterPerEntryAndAgainAfterLeavingAndComingBack) {
    loadOrFail(kGlider);
    // Not before the glider reaches the zone: its edge meets the zone's at x = -0.75.
    while (object("Glider").transform().position().x < -0.8f) {
        steps(1);
        ASSERT_EQ(probe("Zone").triggerEnters, 0);
    }
    // 10 m further on, to about x = 9, the glider is well clear of the zone, which it leaves at x
    // = 0.75.
    steps(100);
    EXPECT_EQ(sorted(0, 2), (std::vector<std::string>{"Glider: enter Zone", "Zone: enter Glider"}));
    EXPECT_EQ(sorted(2, 4), (std::vector<std::string>{"Glider: exit Zone", "Zone: exit Glider"}));
    ASSERT_EQ(journal().size(), 4u);

    body("Glider").setVelocity({-5, 0});
    // 15 m back takes it through the zone once more, to about x = -6.
    steps(150);
    EXPECT_EQ(sorted(4, 6), (std::vector<std::string>{"Glider: enter Zone", "Zone: enter Glider"}));
    EXPECT_EQ(sorted(6, 8), (std::vector<std::string>{"Glider: exit Zone", "Zone: exit Glider"}));
    EXPECT_EQ(journal().size(), 8u);
}

TEST_F(PhysicsEvents, ASolidContactReportsOneCollisionEnterPerContactStartToBothSides) {
    loadOrFail(kDrop);
    steps(150);  // lands after about 0.45 s, then rests
    EXPECT_EQ(probe("Ball").collisionEnters, 1);
    EXPECT_EQ(probe("Ground").collisionEnters, 1);

    // This reference looks into the probe, so its values are read before the second landing below.
    // In a Collision, collider is the listener's own side and the other fields name the opposite
    // one.
    const Collision& ball = probe("Ball").lastCollision;
    EXPECT_EQ(ball.collider, object("Ball").getComponent<Collider>());
    EXPECT_EQ(ball.otherCollider, object("Ground").getComponent<Collider>());
    EXPECT_EQ(ball.otherObject, &object("Ground"));
    EXPECT_NEAR(ball.normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(ball.normal.y, 1.f, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(ball.point.y, 0.f, 0.03f);
    EXPECT_NEAR(ball.point.x, 0.f, 1e-4f);
    EXPECT_LT(ball.relativeVelocity.y, -4.f);  // it came down at about 5 m/s

    const Collision& ground = probe("Ground").lastCollision;
    EXPECT_EQ(ground.collider, object("Ground").getComponent<Collider>());
    EXPECT_EQ(ground.otherObject, &object("Ball"));
    // The two sides see the same contact mirrored: normal and relative velocity change sign, while
    // the point is shared.
    EXPECT_NEAR(ground.normal.y, -1.f, 1e-4f);
    EXPECT_FLOAT_EQ(ground.relativeVelocity.y, -ball.relativeVelocity.y);
    EXPECT_EQ(ground.point, ball.point);

    // Lifted off and dropped again: a new contact start.
    object("Ball").transform().setPosition({0, 2, 0});
    // The steps spent resting add no enters; the count goes up just because the contact ended and
    // began again.
    steps(150);
    EXPECT_EQ(probe("Ball").collisionEnters, 2);
    EXPECT_EQ(probe("Ground").collisionEnters, 2);
}

TEST_F(PhysicsEvents, EveryEnabledComponentOfBothObjectsHearsEachEvent) {
    loadOrFail(R"(
      {"name": "Zone", "components": [{"type": "PhysicsProbe"},
          {"type": "BoxCollider2D", "fields": {"size": [1, 1], "isTrigger": true}}, {"type": "PhysicsProbe"},
          {"type": "PhysicsProbe", "enabled": false}]},
      {"name": "Glider", "position": [-3, 0], "components": [
          {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [5, 0]}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}, {"type": "PhysicsProbe"}]})");
    // Takes the glider from x = -3 to 7, right through the zone, so each enabled probe should hear
    // one enter and one exit.
    steps(100);
    std::vector<int> zone, glider;
    // Both objects carry several probes, so the component lists are walked in order. Enters count
    // as tens and exits as ones: 11 is one of each, 0 is silence.
    for (auto& c : object("Zone").components())
        if (auto* p = dynamic_cast<PhysicsProbe*>(c.get())) zone.push_back(p->triggerEnters * 10 + p->triggerExits);
    for (auto& c : object("Glider").components())
        if (auto* p = dynamic_cast<PhysicsProbe*>(c.get())) glider.push_back(p->triggerEnters * 10 + p->triggerExits);
    EXPECT_EQ(zone, (std::vector<int>{11, 11, 0}));  // the disabled one hears nothing
    EXPECT_EQ(glider, (std::vector<int>{11, 11}));
}

TEST_F(PhysicsEvents, ADisabledColliderReportsNothing) {
    loadOrFail(kGlider);
    object("Glider").getComponent<Collider>()->setEnabled(false);
    // The body keeps moving while its collider is off, so the glider crosses the zone unnoticed
    // and ends near x = 7.
    steps(100);
    EXPECT_TRUE(journal().empty());
    body("Glider").setVelocity({-5, 0});
    // Switched on again well outside the zone, so the single enter counted below comes from the
    // way back and not from the switch itself.
    object("Glider").getComponent<Collider>()->setEnabled(true);
    steps(150);
    EXPECT_EQ(probe("Zone").triggerEnters, 1);
    EXPECT_EQ(probe("Glider").triggerExits, 1);
}

// One way of taking the ball out of the simulation, with what its own probe should hear and how to
// undo it. The steps are plain function pointers, so the lambdas in the table can't capture
// anything.
struct LeaveCase {
    const char* name;
    void (*leave)(SceneObject& ball);
    bool ballStaysActive;  // the ball's own components hear the exit too
    // Null when there is no way back; the test then stops after the exit checks.
    void (*comeBack)(SceneObject& ball);
};

class PhysicsEventsLeaving : public PhysicsEvents, public ::testing::WithParamInterface<LeaveCase> {};

// A ball sits in a trigger; taking it out of the simulation tells the trigger at
// once, while both objects still exist.
TEST_P(PhysicsEventsLeaving, TakingAColliderOutWhileInsideATriggerDeliversTheExitAtOnce) {
    const LeaveCase& c = GetParam();
    loadOrFail(R"(
      {"name": "Zone", "components": [
          {"type": "BoxCollider2D", "fields": {"size": [2, 2], "isTrigger": true}}, {"type": "PhysicsProbe"}]},
      {"name": "Ball", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]})");
    // The ball starts at the zone's centre without gravity, so it is inside from the start and
    // stays there.
    steps(2);
    ASSERT_EQ(probe("Zone").triggerEnters, 1);
    PhysicsProbe& ball = probe("Ball");
    c.leave(object("Ball"));
    EXPECT_EQ(probe("Zone").triggerExits, 1);  // before any further step
    EXPECT_EQ(ball.triggerExits, c.ballStaysActive ? 1 : 0);
    // The ball sat at this very point; finding the zone shows that the ball has left the queries
    // as well, before any step.
    EXPECT_EQ(physics().overlapCircle({0, 0}, 0.1f, LayerMask::kEverything), object("Zone").getComponent<Collider>());
    // Further steps must not report the same exit a second time.
    steps(3);
    EXPECT_EQ(probe("Zone").triggerExits, 1);
    EXPECT_EQ(probe("Zone").triggerEnters, 1);
    if (!c.comeBack) return;
    c.comeBack(object("Ball"));
    steps(1);
    // Coming back counts as a fresh entry, although the ball never moved.
    EXPECT_EQ(probe("Zone").triggerEnters, 2);
}

// Disabling the collider or the body leaves the ball's probe running, so it hears its own exit.
// Deactivating or destroying the object silences the probe too, and then the zone alone is told.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsEventsLeaving,
    ::testing::Values(LeaveCase{"ColliderDisabled",
                                [](SceneObject& b) { b.getComponent<Collider>()->setEnabled(false); }, true,
                                [](SceneObject& b) { b.getComponent<Collider>()->setEnabled(true); }},
                      LeaveCase{"BodyDisabled",
                                [](SceneObject& b) { b.getComponent<Rigidbody2D>()->setEnabled(false); }, true,
                                [](SceneObject& b) { b.getComponent<Rigidbody2D>()->setEnabled(true); }},
                      LeaveCase{"ObjectDeactivated", [](SceneObject& b) { b.setActive(false); }, false,
                                [](SceneObject& b) { b.setActive(true); }},
                      LeaveCase{"ObjectDestroyed", [](SceneObject& b) { b.scene().destroy(b); }, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsEvents, DestroyingTheOtherObjectInACallbackIsSafeAndItsLaterEventsAreDropped) {
    // Three balls enter the zone in the same step; the zone destroys each one it hears of.
    loadOrFail(R"(
      {"name": "Zone", "components": [
          {"type": "BoxCollider2D", "fields": {"size": [4, 1], "isTrigger": true}}, {"type": "PhysicsProbe"}]},
      {"name": "A", "position": [-1, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]},
      {"name": "B", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]},
      {"name": "C", "position": [1, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]})");
    PhysicsProbe& zone = probe("Zone");
    // Runs while events are still being delivered, so the ball is destroyed with the other balls'
    // enters possibly still waiting.
    zone.whenEntered = [&](Collider& other) { world.scene().destroy(other.object()); };
    steps(3);
    // The zone spans x = -2 to 2 and holds the three balls from the start. Destroying one must not
    // lose the enters of the others, and each destruction gives the zone its exit.
    EXPECT_EQ(zone.triggerEnters, 3);
    EXPECT_EQ(zone.triggerExits, 3);  // each ball left while inside
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_EQ(world.find("B"), nullptr);
    EXPECT_EQ(world.find("C"), nullptr);
    // Radius 3 covers the places of the three balls, so a ball left in the simulation could turn
    // up here instead of the zone.
    EXPECT_EQ(physics().overlapCircle({0, 0}, 3.f, mask({"Default"})), object("Zone").getComponent<Collider>());
}

TEST_F(PhysicsEvents, DestroyingTheTriggerFromOneVisitorsCallbackSilencesItForTheOthers) {
    loadOrFail(R"(
      {"name": "Zone", "components": [
          {"type": "BoxCollider2D", "fields": {"size": [4, 1], "isTrigger": true}}, {"type": "PhysicsProbe"}]},
      {"name": "A", "position": [-1, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]},
      {"name": "B", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]},
      {"name": "C", "position": [1, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]})");
    // The callbacks outlive this loop. They use world through the fixture and not n, so no
    // reference to the loop variable is kept.
    for (const char* n : {"A", "B", "C"})
        probe(n).whenEntered = [&](Collider& other) { world.scene().destroy(other.object()); };
    steps(3);
    int enters = 0;
    for (const char* n : {"A", "B", "C"}) {
        // Whoever heard of the zone also heard it go; nobody hears of it afterwards.
        EXPECT_EQ(probe(n).triggerEnters, probe(n).triggerExits) << n;
        enters += probe(n).triggerEnters;
    }
    // Which ball hears first is Box2D's choice, so the sum is checked and not a particular ball:
    // one enter was delivered and the other two were dropped with the zone.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(world.find("Zone"), nullptr);
}

TEST_F(PhysicsEvents, DestroyingTheGroundOnImpactDropsTheOtherBallsPendingCollision) {
    loadOrFail(R"(
      {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
      {"name": "A", "position": [-2, 2], "components": [{"type": "Rigidbody2D"},
          {"type": "CircleCollider2D", "fields": {"radius": 0.5}}, {"type": "PhysicsProbe"}]},
      {"name": "B", "position": [2, 2], "components": [{"type": "Rigidbody2D"},
          {"type": "CircleCollider2D", "fields": {"radius": 0.5}}, {"type": "PhysicsProbe"}]})");
    // Both balls fall from the same height and land in the same step, so two collisions are
    // waiting when the first callback destroys the ground.
    for (const char* n : {"A", "B"})
        probe(n).whenHit = [&](const Collision& c) { world.scene().destroy(*c.otherObject); };
    steps(100);
    // The second collision names a collider that is already gone and must not be delivered. As the
    // order isn't fixed, the sum is compared.
    EXPECT_EQ(probe("A").collisionEnters + probe("B").collisionEnters, 1);
    EXPECT_EQ(world.find("Ground"), nullptr);
    // A ball at rest on the ground would have its centre at y = 0.5.
    EXPECT_LT(body("A").position().y, -1.f);  // nothing to stand on any more
}

TEST_F(PhysicsEvents, SwitchingTheBodyTypeUnderAnObjectThatKeepsTouchingReportsNothingNew) {
    // A ball rests on a kinematic block, inside a trigger that rides on the block's body.
    loadOrFail(R"(
      {"name": "Block", "position": [0, -0.5], "components": [
          {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
          {"type": "BoxCollider2D", "fields": {"size": [4, 1]}}, {"type": "PhysicsProbe"}],
       "children": [{"name": "Zone", "position": [0, 1], "components": [
          {"type": "BoxCollider2D", "fields": {"size": [4, 1], "isTrigger": true}}, {"type": "PhysicsProbe"}]}]},
      {"name": "Ball", "position": [0, 0.6], "components": [{"type": "Rigidbody2D"},
          {"type": "CircleCollider2D", "fields": {"radius": 0.5}}, {"type": "PhysicsProbe"}]})");
    // The block's top and the zone's lower edge are both at y = 0. The ball falls 0.1 and settles
    // with its centre near 0.5, touching the block and inside the zone.
    steps(50);
    ASSERT_EQ(probe("Ball").collisionEnters, 1);
    ASSERT_EQ(probe("Ball").triggerEnters, 1);
    // Lines from this index on would be events caused by the type changes.
    const std::size_t settled = journal().size();
    // Measured relative to the block, because the block itself moves once it is dynamic.
    const float restingHeight = body("Ball").position().y - body("Block").position().y;

    Rigidbody2D& block = body("Block");
    // Box2D destroys a body's contacts when its type changes and finds them again in a later step.
    // The ball stays dynamic and in place throughout, so neither the loss nor the return may reach
    // the probes as an exit or enter.
    block.setBodyType(BodyType::Static);
    steps(5);
    // Without this the block would fall under its own weight as soon as it turns dynamic.
    block.setGravityScale(0);
    block.setBodyType(BodyType::Dynamic);
    steps(5);
    block.setBodyType(BodyType::Kinematic);
    steps(5);
    // Prints each unexpected line, so a failure shows which event slipped through and not just a
    // wrong count.
    for (std::size_t i = settled; i < journal().size(); ++i) ADD_FAILURE() << journal()[i];
    EXPECT_EQ(journal().size(), settled);
    // Still resting on the block (which the ball's weight pushed down while it was dynamic).
    EXPECT_NEAR(body("Ball").position().y - body("Block").position().y, restingHeight, 0.01f);
}

TEST_F(PhysicsEvents, ReactingToAnEnterBySwitchingTheBodyTypeIsQuietOnTheNextStep) {
    // What a rising block does: the player's entry makes it dynamic.
    loadOrFail(R"(
      {"name": "Block", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Static", "gravityScale": 0}},
          {"type": "BoxCollider2D", "fields": {"size": [2, 2], "isTrigger": true}}, {"type": "PhysicsProbe"}]},
      {"name": "Ball", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]})");
    // Changes the type from inside the delivery of the very contact that the change resets. If
    // that contact were reported again, this callback would run again and the enter count would
    // pass 1.
    probe("Block").whenEntered = [&](Collider&) { body("Block").setBodyType(BodyType::Dynamic); };
    // Neither body has gravity, so the ball stays inside the block and a single enter without an
    // exit is the right result.
    steps(10);
    EXPECT_EQ(probe("Block").triggerEnters, 1);
    EXPECT_EQ(probe("Block").triggerExits, 0);
    EXPECT_EQ(body("Block").bodyType(), BodyType::Dynamic);
}

// One physics settings block and what the falling ball should meet under it.
struct IgnoreCase {
    const char* name;
    const char* settings;
    bool lands;       // the ball stops on the ground
    bool entersZone;  // the zone on the way down hears of it
};

class PhysicsLayerMatrix : public PhysicsEvents, public ::testing::WithParamInterface<IgnoreCase> {};

// The ball drops from y = 2 through the coin at y = 1 towards the ground's top at y = 0, so one
// fall tests both layer pairs.
TEST_P(PhysicsLayerMatrix, IgnoredLayerPairsNeverTouch) {
    const IgnoreCase& c = GetParam();
    loadOrFail(R"(
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "components": [
          {"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
      {"name": "Coin", "layer": "Pickup", "position": [0, 1], "components": [
          {"type": "CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": true}}, {"type": "PhysicsProbe"}]},
      {"name": "Ball", "layer": "Player", "position": [0, 2], "components": [{"type": "Rigidbody2D"},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25}}, {"type": "PhysicsProbe"}]})",
               c.settings);
    steps(100);
    // A ball that lands rests with its centre at about 0.25; one that passes through the ground is
    // far below 0 after 2 s.
    EXPECT_EQ(body("Ball").position().y > 0, c.lands);
    EXPECT_EQ(probe("Ball").collisionEnters, c.lands ? 1 : 0);
    EXPECT_EQ(probe("Coin").triggerEnters, c.entersZone ? 1 : 0);
    EXPECT_EQ(physics().layersCollide(kPlayer, kGround), c.lands);
    // The relation has to hold both ways round, whichever layer is named first.
    EXPECT_EQ(physics().layersCollide(kGround, kPlayer), c.lands);
}

// Ground and Player are listed in one order in the second row and in the other in the last, and
// both must have the same effect. The middle rows switch off one pair each, which shows that the
// other pair is left alone.
INSTANTIATE_TEST_SUITE_P(
    Settings, PhysicsLayerMatrix,
    ::testing::Values(
        IgnoreCase{"EverythingCollidesByDefault", "{}", true, true},
        IgnoreCase{"PlayerThroughGround", R"({"physics": {"ignore": [["Ground", "Player"]]}})", false, true},
        IgnoreCase{"PickupIgnoresPlayer", R"({"physics": {"ignore": [["Player", "Pickup"]]}})", true, false},
        IgnoreCase{"BothPairs", R"({"physics": {"ignore": [["Player", "Pickup"], ["Player", "Ground"]]}})", false,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
