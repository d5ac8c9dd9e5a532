// The walking enemy against the player: the stomp threshold, canIDie, damage
// both ways, and what a dead enemy still does (nothing but stand there).
#include "hazards/Enemy.hpp"
#include "hazards/HazardWorld.hpp"
#include "hazards/OnCollideFeel.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

using namespace hazardtest;
using game::Enemy;
using game::EnemyState;
using platform::Vec2;

namespace {

// An enemy whose collider is 1.25 high, so that the stomp line lies exactly
// 0.8 x 1.25 = 1.0 above its origin. It deals 3, has 2 health.
json enemy(std::vector<float> at, json fields = json::object(), std::vector<std::string> route = {"WP0"}) {
    json e = {{"anim", "Enemy"}, {"pointsToPatrol", route}, {"Health", 2}, {"damage", 3},
              {"speed", 0.0},    {"timePatrolling", 0.5}};
    // Overrides are merged last, so a key in `fields` replaces its default: {"Health", 1} gives
    // one health and leaves damage at 3 and speed at 0.
    e.update(fields);
    // The order of this list matters: the test with the other animator controller patches the
    // Animator as entry 2, so a component added ahead of it would shift that index.
    json o = object("Enemy", std::move(at),
                    {body("Kinematic", 0), box(1.f, 1.25f, false), component("Animator", {{"controller", "Walker"}}),
                     component("Enemy", e)});
    o["layer"] = "Enemy";
    return o;
}

// Contacts are produced in two ways here: `touch()` hands the enemy a hand-made collision at a
// precisely chosen height, while the tests that step the world let physics bring the two bodies
// together. Each test builds its own level first, because the helpers look the objects up by name.
class EnemyContact : public ::testing::Test {
protected:
    Enemy& theEnemy() { return *world.component<Enemy>("Enemy"); }
    // The player starts touching the enemy's collider, from wherever it stands now.
    void touch() {
        // The collision is described from the enemy's side: `collider` is its own and the other
        // two fields are the player's. Only the enemy's handler is called and no step runs, so the
        // height set by `placePlayer` is exactly the one judged.
        platform::Collision c;
        c.collider = world.find("Enemy")->getComponent<platform::Collider>();
        c.otherObject = world.find("Player");
        c.otherCollider = c.otherObject->getComponent<platform::Collider>();
        theEnemy().onCollisionEnter(c);
    }
    // The player, floating clear of the enemy (which stands at the origin), `dy` above it.
    void placePlayer(float dy) { world.thePlayer().transform().setPosition({10.f, dy, 0.f}); }
    HazardWorld world;
};

struct StompCase {
    const char* name;
    float dy;  // player origin above the enemy origin
    bool canIDie;
    bool stomps;
};
// googletest picks this up by its name and uses it to print the parameter, so a failure shows the
// case name instead of raw bytes.
void PrintTo(const StompCase& c, std::ostream* os) { *os << c.name; }

// `EnemyContact` already derives from `::testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class StompThreshold : public EnemyContact, public ::testing::WithParamInterface<StompCase> {};

TEST_P(StompThreshold, HurtsThePlayerOrGetsStomped) {
    const StompCase& c = GetParam();
    world.build({player({10, 5}, 0), enemy({0, 0}, {{"canIDie", c.canIDie}}), object("WP0", {0, 0})});
    // Guards the arithmetic of the cases: with any other collider height the line would not lie at
    // 1.0, and the two cases around it would test nothing.
    ASSERT_FLOAT_EQ(world.find("Enemy")->getComponent<platform::Collider>()->bounds().size().y, 1.25f);
    placePlayer(c.dy);
    // A known fall speed tells the outcomes apart: a hurt player keeps its -3, while a stomp
    // replaces it with the bounce.
    world.thePlayer().rb->setVelocity({0.f, -3.f});
    // Building already fires hooks, such as the enemy's onSpawn, so they are dropped to let the
    // counts below cover the contact alone.
    world.clearHooks();

    touch();

    game::Player& p = world.thePlayer();
    if (c.stomps) {
        EXPECT_EQ(p.Health, 10);
        EXPECT_EQ(theEnemy().Health, 1);  // the player's damage is 1
        EXPECT_EQ(world.hookCount("Player/onHitEnemy"), 1);
        EXPECT_EQ(world.hookCount("Enemy/onTakeDamage"), 1);
        EXPECT_EQ(world.hookCount("Enemy/onCauseDamage"), 0);
        // The fall is cancelled, then the bounce impulse: Jumpforce / mass upwards.
        EXPECT_NEAR(p.rb->velocity().y, p.Jumpforce / p.rb->mass(), 1e-4);
        EXPECT_TRUE(p.anim->getBool("Jump"));
        // The bounce sets the Jump animation but is not a jump of the player's own, so the jump
        // hook stays silent.
        EXPECT_EQ(world.hookCount("Player/onJumpFeel"), 0);
    } else {
        // 10 health less the enemy's damage of 3.
        EXPECT_EQ(p.Health, 7);
        EXPECT_EQ(theEnemy().Health, 2);
        EXPECT_EQ(world.hookCount("Enemy/onCauseDamage"), 1);
        EXPECT_EQ(world.hookCount("Player/onTakeDmgFeel"), 1);
        EXPECT_EQ(world.hookCount("Player/onHitEnemy"), 0);
        EXPECT_FLOAT_EQ(p.rb->velocity().y, -3.f);
    }
    // This holds for both outcomes, since a stomp takes only 1 of the enemy's 2 health.
    EXPECT_EQ(theEnemy().myState, EnemyState::Patrolling);
}

// `nextafter(1.0f, 2.0f)` is the smallest float above 1.0, so the first two cases pin the
// comparison as strictly greater. The last case is well above the line and still hurts, which
// shows that `canIDie` overrides height.
INSTANTIATE_TEST_SUITE_P(Cases, StompThreshold,
                         ::testing::Values(StompCase{"ExactlyOnTheLineHurts", 1.0f, true, false},
                                           StompCase{"JustAboveTheLineStomps", std::nextafter(1.0f, 2.0f), true, true},
                                           StompCase{"SideContactHurts", 0.0f, true, false},
                                           StompCase{"FromBelowHurts", -1.5f, true, false},
                                           StompCase{"CannotDieHurtsEvenFromHighAbove", 2.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyContact, FallingOntoAnEnemyStompsItAndBouncesThePlayer) {
    // With 1 health, the player's single point of damage kills on the first landing.
    world.build({player({0, 4}), enemy({0, 1}, {{"Health", 1}}), object("WP0", {0, 1})});
    float highestRise = 0.f;
    // The frame limit makes a missed landing fail at the assertion below instead of looping
    // forever.
    for (int i = 0; i < 90 && theEnemy().myState != EnemyState::Dead; ++i) world.step();
    ASSERT_EQ(theEnemy().myState, EnemyState::Dead);
    for (int i = 0; i < 10; ++i) {
        world.step();
        // The peak over ten frames is kept because gravity soon eats into the bounce, so one
        // reading could come too late.
        highestRise = std::max(highestRise, world.thePlayer().rb->velocity().y);
    }
    EXPECT_EQ(world.thePlayer().Health, 10);
    EXPECT_EQ(world.hookCount("Player/onHitEnemy"), 1);
    EXPECT_EQ(world.hookCount("Enemy/onDie"), 1);
    EXPECT_GT(highestRise, 1.f);  // bounced off
}

TEST_F(EnemyContact, AnEnemyWalkingIntoThePlayerHurtsIt) {
    // The enemy has 4 units to cover at speed 3, so it meets the player in a little over a second
    // at most, and its waypoint lies far beyond.
    world.build({ground({0, -0.5f}, 30), player({0, 0.5f}), enemy({4, 0.625f}, {{"speed", 3.0}}, {"WP0"}),
                 object("WP0", {-10, 0.625f})});
    world.stepSeconds(2.0);
    const int hits = world.hookCount("Enemy/onCauseDamage");
    EXPECT_GE(hits, 1);
    // How often they touch in two seconds is left open; what must hold is 3 health lost per hit.
    EXPECT_EQ(world.thePlayer().Health, 10 - 3 * hits);
    EXPECT_EQ(world.hookCount("Player/onHitEnemy"), 0);
    EXPECT_EQ(theEnemy().myState, EnemyState::Patrolling);
}

TEST_F(EnemyContact, KilledAtExactlyZeroHealthItIgnoresLaterContactsAndStopsWalking) {
    // The waypoints are 20 units away on either side, so the enemy cannot reach one and pause
    // during the few steps taken here.
    world.build({player({10, 5}, 0), enemy({0, 0}, {{"Health", 1}, {"speed", 2.0}}, {"WP0", "WP1"}),
                 object("WP0", {-20, 0}), object("WP1", {20, 0})});
    world.physicsSteps(3);
    Enemy& e = theEnemy();
    platform::Animator& anim = *world.component<platform::Animator>("Enemy");
    // It must be walking before it dies, or the check that Walking is off at the end would prove
    // nothing.
    ASSERT_TRUE(anim.getBool("Walking"));
    ASSERT_TRUE(e._hasWalkingParameter);

    placePlayer(1.5f);
    touch();
    EXPECT_EQ(e.Health, 0);
    EXPECT_EQ(e.myState, EnemyState::Dead);
    EXPECT_EQ(world.hookCount("Enemy/onDie"), 1);
    EXPECT_TRUE(anim.getBool("Die"));

    // From here the hook record covers only the two contacts with the dead enemy, so it has to
    // stay empty.
    world.clearHooks();
    placePlayer(1.5f);
    touch();  // no second stomp
    placePlayer(0.f);
    touch();  // and no harm from the side
    EXPECT_EQ(e.Health, 0);
    EXPECT_EQ(world.thePlayer().Health, 10);
    EXPECT_TRUE(world.hookCalls().empty());

    // Two steps let the stop take effect before the position is noted; the next five must not
    // change it.
    world.physicsSteps(2);
    const float x = world.find("Enemy")->transform().position().x;
    world.physicsSteps(5);
    EXPECT_EQ(world.bodyOf("Enemy").velocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(world.find("Enemy")->transform().position().x, x);
    EXPECT_FALSE(anim.getBool("Walking"));
    EXPECT_TRUE(world.find("Enemy")->activeSelf());  // it stays in the level
}

TEST_F(EnemyContact, TheStompCanBeWiredInDataWithTheEnemysObject) {
    json wire = object(
        "Wire", {0, 0},
        {component("OnCollideFeel",
                   {{"feelToPlay",
                     {{{"target", "Player"}, {"method", "Player.causeDamage"}, {"arg", {{"object", "Enemy"}}}}}}})});
    world.build({player({10, 5}, 0), enemy({0, 0}, {{"Health", 1}}), object("WP0", {0, 0}), wire});
    // Invoking the event directly needs no collision, so the kill, the hook and the bounce all
    // come from `causeDamage` resolving the enemy from the object it is given.
    world.component<game::OnCollideFeel>("Wire")->feelToPlay.invoke();
    EXPECT_EQ(theEnemy().myState, EnemyState::Dead);
    EXPECT_EQ(world.hookCount("Player/onHitEnemy"), 1);
    EXPECT_GT(world.thePlayer().rb->velocity().y, 0.f);
}

TEST_F(EnemyContact, AStartingEnemyFindsThePlayerAndTheWalkingParameter) {
    world.build({player({10, 5}, 0), enemy({0, 2}), object("WP0", {0, 2})});
    Enemy& e = theEnemy();
    EXPECT_EQ(e.player.get(), &world.thePlayer());
    EXPECT_EQ(e.rb.get(), &world.bodyOf("Enemy"));
    EXPECT_TRUE(e._hasWalkingParameter);
    // The hooks are not cleared after the build here, because the spawn call made during it is
    // what is counted.
    EXPECT_EQ(world.hookCount("Enemy/onSpawn"), 1);
}

TEST_F(EnemyContact, AnAnimatorWithoutTheWalkingParameterIsLeftAlone) {
    // The character's controller has "Walk", not "Walking".
    json e = enemy({0, 2});
    e["components"][2]["fields"]["controller"] = "Character0";
    world.build({player({10, 5}, 0), e, object("WP0", {5, 2})});
    // The waypoint is 5 units off, so the enemy has somewhere to go during these steps and a
    // reason to look at its walking animation.
    world.physicsSteps(3);
    EXPECT_FALSE(theEnemy()._hasWalkingParameter);
    EXPECT_FALSE(world.logged("Walking"));  // never asked for, so never reported unknown
}

}  // namespace
