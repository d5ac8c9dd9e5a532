// The scene's physics settings (gravity, ignored layer pairs) and the layer-mask
// designer field: what is read, and what is reported.
#include "platform/physics/PhysicsTestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace physicstest;

namespace {

// Loads small scenes with physics settings and checks both the values that take effect and the
// exact errors that refuse a scene. Settings reach the world through load(), whose optional second
// argument carries them; two tests call PhysicsSettings::read directly with their own layer table,
// to see the result that a refused scene would hide. The layer-mask field is tested the same way
// through a probe component. The error cases also pin the path to the faulty JSON value.
class PhysicsSettingsTest : public ::testing::Test, public PhysicsWorldTest {};

// Starts 100 units up with nothing else in the scene, so its velocity depends on gravity alone.
const char* kFaller = R"({"name": "Ball", "position": [0, 100], "components": [{"type": "Rigidbody2D"},
    {"type": "CircleCollider2D", "fields": {"radius": 0.5}}]})";

TEST_F(PhysicsSettingsTest, GravityComesFromTheSceneOrDefaultsToEarths) {
    ASSERT_TRUE(load(kFaller));
    EXPECT_EQ(physics().gravity(), (Vec2{0, -9.81f}));
    // Fifty steps of 0.02 s make one second, so the speed reached equals the gravity itself.
    steps(50);
    EXPECT_NEAR(body("Ball").velocity().y, -9.81f, 1e-3f);

    // Loading again replaces the scene, so the ball is looked up by name afresh and starts from
    // rest.
    ASSERT_TRUE(load(kFaller, R"({"physics": {"gravity": [2, -20]}})"));
    steps(50);
    EXPECT_NEAR(body("Ball").velocity().x, 2.f, 1e-3f);
    EXPECT_NEAR(body("Ball").velocity().y, -20.f, 1e-3f);
    EXPECT_TRUE(world.errorLines().empty());
}

struct SettingsError {
    const char* name;
    const char* settings;
    const char* line;  // the error that refuses the scene, after the file's name
};

class PhysicsSettingsErrors : public PhysicsSettingsTest, public ::testing::WithParamInterface<SettingsError> {};

TEST_P(PhysicsSettingsErrors, RefuseTheSceneWithTheirPlace) {
    const SettingsError& c = GetParam();
    EXPECT_FALSE(load(kFaller, c.settings));
    // One fault gives one error; the well-formed pair beside it adds none.
    ASSERT_EQ(world.loadErrors().size(), 1u);
    EXPECT_EQ(world.loadErrors()[0], std::string("test scene: ") + c.line);
}

TEST(PhysicsSettings, AWorldMadeFromBadSettingsStillAppliesWhatIsReadable) {
    LayerTable layers;
    layers.setName(9, "Player");
    layers.setName(10, "Enemy");
    std::vector<std::string> errors;
    // The same pairs refuse a whole scene below. Read directly, the unknown Pickups costs one
    // error, while the Player and Enemy pair before it still applies.
    const auto s = PhysicsSettings::read(
        nlohmann::json::parse(R"({"physics": {"ignore": [["Player", "Enemy"], ["Pickups", "Player"]]}})"), layers,
        "here", errors);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(s.layers.collide(9, 10));
}

// Places count from zero: ignore/1/0 is the first name of the second pair. A pair of the wrong
// length is reported as a whole, at ignore/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsErrors,
    ::testing::Values(
        SettingsError{"UnknownLayer", R"({"physics": {"ignore": [["Player", "Enemy"], ["Pickups", "Player"]]}})",
                      "/settings/physics/ignore/1/0: unknown layer 'Pickups' (layers: Default, "
                      "TransparentFX, Ignore Raycast, Water, UI, Ground, Player, Enemy, Pickup); did you mean 'Pickup'?"},
        SettingsError{"NotAPair", R"({"physics": {"ignore": [["Player", "Enemy"], ["Player"]]}})",
                      "/settings/physics/ignore/1: expected a pair of layer names [\"A\", \"B\"], got "
                      "[\"Player\"]"},
        SettingsError{"UnknownKey", R"({"physics": {"ignore": [["Player", "Enemy"]], "gravty": [0, 1]}})",
                      "/settings/physics/gravty: unknown key (expected gravity, ignore); did you mean 'gravity'?"},
        SettingsError{"BadGravity", R"({"physics": {"ignore": [["Enemy", "Player"]], "gravity": "down"}})",
                      "/settings/physics/gravity: expected [x, y] in m/s² (numbers), got \"down\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSettings, ReadingIsSymmetricAndLeavesOtherPairsColliding) {
    LayerTable layers;
    layers.setName(8, "Ground");
    layers.setName(11, "Pickup");
    std::vector<std::string> errors;
    // A layer may be paired with itself. Ground and Pickup are listed in one order only, yet must
    // be ignored in both.
    const auto s = PhysicsSettings::read(
        nlohmann::json::parse(R"({"physics": {"ignore": [["Pickup", "Pickup"], ["Ground", "Pickup"]]}})"), layers,
        "here", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(s.layers.collide(11, 11));
    EXPECT_FALSE(s.layers.collide(8, 11));
    EXPECT_FALSE(s.layers.collide(11, 8));
    // Ground is named in a pair but not with itself, so it still collides with itself.
    EXPECT_TRUE(s.layers.collide(8, 8));
    EXPECT_TRUE(s.layers.collide(0, 11));
}

// The bits count only when the scene loads, the error text only when it does not.
struct MaskField {
    const char* name;
    const char* value;
    bool loads;
    uint32_t bits;
    const char* error;
};

class PhysicsMaskField : public PhysicsSettingsTest, public ::testing::WithParamInterface<MaskField> {};

TEST_P(PhysicsMaskField, ReadsNamesOrABitMaskAndRefusesUnknownNames) {
    const MaskField& c = GetParam();
    // The value is spliced in as raw JSON, so a row can hold a list, a number or something invalid
    // for a mask.
    const bool loaded =
        load(std::string(R"({"name": "Probe", "components": [{"type": "PhysicsMaskHolder", "fields": {"mask": )") +
             c.value + "}}]}");
    ASSERT_EQ(loaded, c.loads) << (world.loadErrors().empty() ? "" : world.loadErrors()[0]);
    if (!loaded) {
        ASSERT_EQ(world.loadErrors().size(), 1u);
        EXPECT_NE(world.loadErrors()[0].find(c.error), std::string::npos) << world.loadErrors()[0];
        // A refused scene leaves no Probe to ask for its mask.
        return;
    }
    EXPECT_EQ(get<PhysicsMaskHolder>("Probe").mask.bits, c.bits);
}

// An empty list is valid and selects no layer. The largest mask, 4294967295, sets all 32 bits; -1
// would wrap to those same bits, so it must be refused and not converted.
INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsMaskField,
    ::testing::Values(MaskField{"Names", R"(["Ground", "Enemy"])", true, (1u << kGround) | (1u << kEnemy), ""},
                      MaskField{"Empty", "[]", true, 0u, ""}, MaskField{"BitMask", "4294967295", true, 0xFFFFFFFFu, ""},
                      MaskField{"UnknownName", R"(["Ground", "Lava"])", false, 0u,
                                "fields/mask/1: unknown layer 'Lava' (layers: Default,"},
                      MaskField{"NotAName", R"(["Ground", 3])", false, 0u, "fields/mask/1: expected a layer name"},
                      MaskField{"NegativeMask", "-1", false, 0u, "expected a bit mask from 0 to 4294967295"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
