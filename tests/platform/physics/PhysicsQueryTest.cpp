// Circle overlap queries against a layer mask.
#include "platform/physics/PhysicsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace physicstest;

namespace {

// Ground block on "Ground" spanning x -2..2 (top at 0), an enemy on "Enemy" at
// x = 5, a coin trigger on "Pickup" at x = 10.
const char* kLevel = R"(
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [4, 1]}}]},
  {"name": "Enemy", "layer": "Enemy", "position": [5, 0.5], "components": [
      {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]},
  {"name": "Coin", "layer": "Pickup", "position": [10, 0.5], "components": [
      {"type": "CircleCollider2D", "fields": {"radius": 0.5, "isTrigger": true}}]})";

// One row of the query table. The test sorts the names it gets before comparing, so found has to
// be written in sorted order too, as in Coin, Enemy, Ground.
struct QueryCase {
    const char* name;
    Vec2 center;
    float radius;
    std::vector<std::string_view> layers;  // empty: everything
    std::vector<std::string> found;        // object names, sorted
};

// Googletest builds a new fixture for each row, so every query runs in its own world with the
// level freshly loaded.
class PhysicsQuery : public ::testing::Test,
                     public PhysicsWorldTest,
                     public ::testing::WithParamInterface<QueryCase> {};

TEST_P(PhysicsQuery, FindsTheCollidersOnTheMasksLayersThatOverlapTheCircle) {
    const QueryCase& c = GetParam();
    // The streamed message is evaluated only when the load fails, so front() is not called on the
    // empty error list of a good load.
    ASSERT_TRUE(load(kLevel)) << world.loadErrors().front();
    uint32_t m = LayerMask::kEverything;
    if (!c.layers.empty()) {
        // Start from no layers and add one bit per name: Ground and Pickup give (1 << 8) | (1 <<
        // 11) = 2304. Starting from kEverything would make the loop pointless, as OR can only add
        // bits.
        m = 0;
        for (auto n : c.layers) m |= mask({n});
    }
    std::vector<Collider*> all;
    all.reserve(8);
    physics().overlapCircleAll(c.center, c.radius, m, all);
    std::vector<std::string> names;
    for (Collider* col : all) names.push_back(col->object().name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.found);
    // The single-result query has to agree with the list: null exactly when nothing was expected,
    // otherwise one of the colliders already in all. Which one it picks among several is left
    // open.
    Collider* first = physics().overlapCircle(c.center, c.radius, m);
    EXPECT_EQ(first != nullptr, !c.found.empty());
    if (first) {
        EXPECT_NE(std::find(all.begin(), all.end(), first), all.end());
    }
}

// The small circles are chosen close to the edges: at y = 0.05 with radius 0.1 the feet reach down
// to -0.05, just into the ground, while at y = 0.5 they stop at 0.4. The circle at x = 2.2 ends at
// 2.1, outside the block's edge at 2. The wide one spans x -0.1..10.1 and so touches all three
// objects. NothingMask does not pass an empty mask: it asks for Default, a layer on which the
// level has no object.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsQuery,
    ::testing::Values(QueryCase{"FeetOnTheGround", {0, 0.05f}, 0.1f, {"Ground"}, {"Ground"}},
                      QueryCase{"FeetInTheAir", {0, 0.5f}, 0.1f, {"Ground"}, {}},
                      QueryCase{"BesideTheGroundsEdge", {2.2f, -0.5f}, 0.1f, {"Ground"}, {}},
                      QueryCase{"GroundMaskSkipsTheEnemy", {5, 0.5f}, 0.1f, {"Ground"}, {}},
                      QueryCase{"EnemyMaskFindsIt", {5, 0.5f}, 0.1f, {"Enemy"}, {"Enemy"}},
                      QueryCase{"TriggersCount", {10, 0.5f}, 0.1f, {"Pickup"}, {"Coin"}},
                      QueryCase{"WideCircleEverything", {5, 0}, 5.1f, {}, {"Coin", "Enemy", "Ground"}},
                      QueryCase{"WideCircleTwoLayers", {5, 0}, 5.1f, {"Ground", "Pickup"}, {"Coin", "Ground"}},
                      QueryCase{"NothingMask", {5, 0}, 5.1f, {"Default"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class PhysicsQueryState : public ::testing::Test, public PhysicsWorldTest {};

// Three separate switches hide the enemy: its collider, its object and its body. Each of the first
// two is turned back on before the next is tried, so a null result can only come from the switch
// under test.
TEST_F(PhysicsQueryState, CollidersOutOfTheSimulationAreNotFound) {
    ASSERT_TRUE(load(kLevel));
    Collider& enemy = *object("Enemy").getComponent<Collider>();
    ASSERT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f), &enemy);
    enemy.setEnabled(false);
    EXPECT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f), nullptr);
    enemy.setEnabled(true);
    EXPECT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f), &enemy);
    object("Enemy").setActive(false);
    EXPECT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f), nullptr);
    object("Enemy").setActive(true);
    // The collider itself is still enabled here; losing its body is enough to take it out of the
    // queries.
    body("Enemy").setEnabled(false);
    EXPECT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f), nullptr);
}

TEST_F(PhysicsQueryState, AnObjectsLayerDecidesWhichMasksFindIt) {
    ASSERT_TRUE(load(kLevel));
    // The layer changes after the load and no step follows, so the queries must see the new layer
    // at once.
    object("Enemy").setLayer(kGround);
    EXPECT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f, mask({"Ground"})), object("Enemy").getComponent<Collider>());
    EXPECT_EQ(physics().overlapCircle({5, 0.5f}, 0.1f, mask({"Enemy"})), nullptr);
}

TEST(PhysicsLayerMask, BuildsMasksFromNamesAndReportsUnknownOnes) {
    LayerTable layers;
    layers.setName(8, "Ground");
    layers.setName(12, "Block");
    std::vector<std::string> unknown;
    // An unknown name goes to the list and adds no bit, and the known names still count: bits 8
    // and 12 make 256 + 4096 = 4352.
    const LayerMask m = LayerMask::fromNames(layers, {"Ground", "Block", "Lava"}, &unknown);
    EXPECT_EQ(m.bits, (1u << 8) | (1u << 12));
    EXPECT_TRUE(m.contains(8));
    EXPECT_FALSE(m.contains(9));
    EXPECT_EQ(unknown, (std::vector<std::string>{"Lava"}));
    EXPECT_EQ(m.describe(layers), "Ground, Block");
    EXPECT_EQ(LayerMask{}.describe(layers), "Nothing");
    EXPECT_EQ(LayerMask::fromNames(layers, std::vector<std::string>{"Block"}).bits, 1u << 12);
}

}  // namespace
