// One-way platforms: bodies come up through them and stand on them; the ground
// probe sees them only from above. Each case also runs with an ordinary
// platform, to show the case tells the two apart.
#include "platform/physics/PhysicsTestSupport.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace physicstest;

namespace {

// A 4 x 0.5 platform with its top at y = 0.25, and a floor far below it.
std::string platformLevel(bool oneWay, float angle = 0) {
    return fmt::format(R"(
      {{"name": "Shelf", "layer": "Ground", "rotation": {}, "components": [
          {{"type": "BoxCollider2D", "fields": {{"size": [4, 0.5]}}}}{}]}},
      {{"name": "Floor", "layer": "Ground", "position": [0, -4], "components": [
          {{"type": "BoxCollider2D", "fields": {{"size": [40, 1]}}}}]}})",
                       angle, oneWay ? R"(, {"type": "OneWayPlatform"})" : "");
}

struct Throw {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    float gravityScale;
    int steps;
    Vec2 endOneWay;  // where the 1 x 1 box ends with a one-way platform
    Vec2 endSolid;   // and with an ordinary one
};

const Throw kThrows[] = {
    // Rises about 3.3 units, clears the top and comes down on it.
    {"thrown up from below: through, then standing on it", {0, -2}, {0, 8}, 1, 150, {0, 0.75f}, {0, -3.f}},
    {"dropped from above: lands", {0, 4}, {0, 0}, 1, 150, {0, 0.75f}, {0, 0.75f}},
    // About 0.6 units a step by the time it arrives: caught at the surface all the same.
    {"falling fast from high: lands", {0, 30}, {0, -10}, 1, 200, {0, 0.75f}, {0, 0.75f}},
    {"sideways at its height: through", {-5, 0}, {6, 0}, 0, 100, {7, 0}, {-2.5f, 0}},
};

class OneWayThrow : public ::testing::Test, public PhysicsWorldTest, public ::testing::WithParamInterface<Throw> {};

TEST_P(OneWayThrow, EndsWhereAOneWayOrAnOrdinaryPlatformLetsIt) {
    const Throw& c = GetParam();
    for (const bool oneWay : {true, false}) {
        SCOPED_TRACE(oneWay ? "one-way" : "ordinary");
        ASSERT_TRUE(load(platformLevel(oneWay) + fmt::format(R"(,
          {{"name": "Box", "position": [{}, {}], "components": [
              {{"type": "Rigidbody2D", "fields": {{"gravityScale": {}, "fixedRotation": true, "velocity": [{}, {}]}}}},
              {{"type": "BoxCollider2D", "fields": {{"friction": 0}}}}]}})",
                                                             c.start.x, c.start.y, c.gravityScale, c.velocity.x,
                                                             c.velocity.y)))
            << world.loadErrors().front();
        steps(c.steps);
        const Vec3 at = object("Box").transform().position();
        const Vec2 want = oneWay ? c.endOneWay : c.endSolid;
        EXPECT_NEAR(at.x, want.x, 0.05f);
        EXPECT_NEAR(at.y, want.y, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OneWayThrow, ::testing::ValuesIn(kThrows), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p && *p != ':'; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

class OneWayQuery : public ::testing::Test, public PhysicsWorldTest {};

TEST_F(OneWayQuery, AProbeInsideThePlatformFindsItOnlyWhenThePlatformIsOrdinary) {
    for (const bool oneWay : {true, false}) {
        SCOPED_TRACE(oneWay ? "one-way" : "ordinary");
        ASSERT_TRUE(load(platformLevel(oneWay)));
        const Collider* shelf = &get<BoxCollider2D>("Shelf");
        EXPECT_EQ(physics().overlapCircle({0, 0}, 0.1f, mask({"Ground"})) == shelf, !oneWay);
        EXPECT_EQ(physics().overlapCircle({0, 0.3f}, 0.1f, mask({"Ground"})), shelf);  // on it
    }
}

TEST_F(OneWayQuery, TheHeldSideTurnsWithThePlatform) {
    // Upside down, it holds from below: a box thrown up stops under it, one dropped falls through.
    ASSERT_TRUE(load(platformLevel(true, 180) + R"(,
      {"name": "Up", "position": [-1, -2], "components": [
          {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "fixedRotation": true, "velocity": [0, 4]}},
          {"type": "BoxCollider2D"}]},
      {"name": "Down", "position": [1, 3], "components": [
          {"type": "Rigidbody2D", "fields": {"fixedRotation": true}}, {"type": "BoxCollider2D"}]})"));
    steps(150);
    EXPECT_NEAR(object("Up").transform().position().y, -0.75f, 0.05f);
    EXPECT_NEAR(object("Down").transform().position().y, -3.f, 0.05f);
}

}  // namespace
