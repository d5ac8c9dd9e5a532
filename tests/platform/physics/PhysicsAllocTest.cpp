// Steady state: stepping a world full of contacts, with events every few steps,
// allocates nothing.
#include "platform/physics/PhysicsTestSupport.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace physicstest;

namespace {

// Loads a busy scene, steps it until its buffers have grown, then counts heap allocations over
// further steps and over repeated overlap queries. The order matters: load, switch off recording,
// warm up, and only then open a counting scope. The event counters are compared before and after,
// so that a quiet world can't pass.
class PhysicsSteadyState : public ::testing::Test, public PhysicsWorldTest {};

TEST_F(PhysicsSteadyState, StepsWithTriggerAndCollisionEventsAllocateNothing) {
    // A ball bounces between two walls through a trigger, and a stack rests on the ground.
    std::string objects = R"(
      {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
      {"name": "Left", "position": [-5, 2], "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 4]}}]},
      {"name": "Right", "position": [5, 2], "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 4]}}]},
      {"name": "Zone", "position": [0, 2], "components": [
          {"type": "BoxCollider2D", "fields": {"size": [1, 4], "isTrigger": true}}, {"type": "PhysicsProbe"}]},
      {"name": "Ball", "position": [-3, 2], "components": [
          {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "velocity": [7, 0]}},
          {"type": "CircleCollider2D", "fields": {"radius": 0.25, "restitution": 1, "friction": 0}},
          {"type": "PhysicsProbe"}]})";
    // Integer division stacks the crates in four rows of five: i = 7 gives x = 12, y = 1.5.
    for (int i = 0; i < 20; ++i)
        objects += R"(, {"name": "Crate", "position": [)" + std::to_string(10 + i % 5) + ", " +
                   std::to_string(0.5 + i / 5) +
                   R"(], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})";
    ASSERT_TRUE(load(objects)) << world.loadErrors().front();
    PhysicsProbe& ball = probe("Ball");
    // The test reads just the counters, so recording is off before the warm-up starts.
    ball.record = false;
    probe("Zone").record = false;
    steps(200);  // warm-up: the buffers reach their working size
    const int hitsBefore = ball.collisionEnters, entersBefore = ball.triggerEnters;
    const int exitsBefore = ball.triggerExits;

    testsupport::AllocationScope scope;
    // The ball travels 8.5 units between wall hits (9 between the faces, less its width of 0.5).
    // At 7 units/s for 10 s that is about 8 hits, above the 5 asked for below.
    steps(500);
    const uint64_t allocations = scope.count();

    EXPECT_EQ(allocations, 0u);
    // The measured steps did deliver events.
    EXPECT_GE(ball.collisionEnters - hitsBefore, 5);
    EXPECT_GE(ball.triggerEnters - entersBefore, 5);
    EXPECT_GE(ball.triggerExits - exitsBefore, 5);
    std::vector<Collider*> found;
    // Reserved before the scope opens; the scene has 25 colliders, so one query's result fits.
    found.reserve(64);
    testsupport::AllocationScope queries;
    for (int i = 0; i < 100; ++i) physics().overlapCircleAll({12, 1}, 3.f, LayerMask::kEverything, found);
    EXPECT_EQ(queries.count(), 0u);
    EXPECT_GT(found.size(), 5u);
}

}  // namespace
