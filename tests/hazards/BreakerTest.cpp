// The breaker and its breakable targets: the breaker reacts to every entry of
// an object with exactly its tag; the target's destruction feedback plays once,
// from its start.
#include "hazards/BlocaoTarget.hpp"
#include "hazards/HazardWorld.hpp"

#include <gtest/gtest.h>

#include <ostream>

using namespace hazardtest;

namespace {

class Breaker : public ::testing::Test {
protected:
    // A breaker area 2 x 2 around the origin; the crate floats at (6, 0).
    void build(const std::string& crateTag, bool withTarget = true, bool targetEnabled = false,
               json breakerFields = json::object()) {
        std::vector<json> crateParts = {body("Dynamic", 0), box(0.8f, 0.8f, false)};
        // Without the target the crate is just a tagged body with a box, which shows what the
        // breaker does on its own.
        if (withTarget) {
            json target = component("BlocaoTarget");
            // A target placed switched off stays quiet until the breaker switches it on; one
            // placed switched on breaks as the level loads.
            target["enabled"] = targetEnabled;
            crateParts.push_back(target);
        }
        json crate = object("Crate", {6, 0}, crateParts);
        crate["tag"] = crateTag;
        // The breaker covers -1 to 1 on both axes and the crate starts at 5.6 to 6.4 on x, so
        // nothing touches until a test moves something. The player stands well away on the other
        // side.
        world.build({object("Breaker", {0, 0}, {box(2, 2, true), component("DestructOnCollide", breakerFields)}), crate,
                     player({-10, 0}, 0)});
    }
    // One complete visit. The steps after each teleport let the physics notice the entry and then
    // the exit; without the second pair the next call would not count as a new entry.
    void crateInAndOut() {
        world.teleport("Crate", {0.3f, 0});
        world.physicsSteps(2);
        world.teleport("Crate", {6, 0});
        world.physicsSteps(2);
    }
    HazardWorld world;
};

TEST_F(Breaker, TwoContactsGiveTwoBreakerFeedbacksButOneDestruction) {
    build("Destructable");
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), 0);  // placed switched off
    crateInAndOut();
    EXPECT_EQ(world.hookCount("Breaker/onCollision"), 1);
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), 1);
    // The breaker has switched the target on. The second visit raises the breaker's own count to
    // 2, but the target has already played and stays at 1.
    EXPECT_TRUE(world.component<game::BlocaoTarget>("Crate")->enabled());
    crateInAndOut();
    EXPECT_EQ(world.hookCount("Breaker/onCollision"), 2);
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), 1);
}

TEST_F(Breaker, SwitchingTheTargetOffAndOnAgainDoesNotBreakItTwice) {
    build("Destructable");
    crateInAndOut();
    auto* target = world.component<game::BlocaoTarget>("Crate");
    // Switching the target off gives the next contact a target to switch on again. The count still
    // stays at 1, so the destruction does not depend on the enabled flag alone.
    target->setEnabled(false);
    world.step();
    crateInAndOut();
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), 1);
}

struct TagCase {
    const char* name;
    const char* crateTag;
    const char* breakerTag;  // "" keeps the default
    // Expected count for both hooks, the breaker's and the crate's: they fire together or not at
    // all.
    int breaks;
};
// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

// Breaker already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BreakableTag : public Breaker, public ::testing::WithParamInterface<TagCase> {};

TEST_P(BreakableTag, IsComparedExactly) {
    const TagCase& c = GetParam();
    json fields = json::object();
    // For an empty tag the field is left out of the level, so the component's own default is
    // tested and not a tag of "".
    if (*c.breakerTag) fields["destructableTag"] = c.breakerTag;
    build(c.crateTag, true, false, fields);
    crateInAndOut();
    EXPECT_EQ(world.hookCount("Breaker/onCollision"), c.breaks);
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), c.breaks);
}

// The last case shows that a designer's tag replaces the default one: with "Glass" set, a
// "Destructable" crate is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, BreakableTag,
                         ::testing::Values(TagCase{"DefaultTag", "Destructable", "", 1},
                                           TagCase{"LowerCaseIsNotTheTag", "destructable", "", 0},
                                           TagCase{"UpperCaseIsNotTheTag", "DESTRUCTABLE", "", 0},
                                           TagCase{"UntaggedIsIgnored", "Untagged", "", 0},
                                           TagCase{"ADesignerTag", "Glass", "Glass", 1},
                                           TagCase{"TheDefaultTagUnderADesignerOne", "Destructable", "Glass", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Breaker, ABreakableWithoutATargetStillPlaysTheBreakerFeedback) {
    build("Destructable", false);
    crateInAndOut();
    EXPECT_EQ(world.hookCount("Breaker/onCollision"), 1);
}

TEST_F(Breaker, ThePlayerIsNotNeededAndNotEnough) {
    build("Destructable");
    // This puts the player in the middle of the breaker area, so an entry does take place and only
    // the tag keeps the hook silent.
    world.teleport("Player", {0, 0});
    world.physicsSteps(2);
    EXPECT_EQ(world.hookCount("Breaker/onCollision"), 0);  // the player is no breakable
}

TEST_F(Breaker, ATargetEnabledWhenTheLevelLoadsBreaksAtOnce) {
    build("Destructable", true, true);
    // The count is 1 straight after the build, before anything has touched the breaker. The visit
    // that follows must not add to it.
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), 1);
    crateInAndOut();
    EXPECT_EQ(world.hookCount("Crate/GetDestroyedFeel"), 1);
}

}  // namespace
