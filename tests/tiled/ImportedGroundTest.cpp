// A character dropped over an imported ground layer lands on it and walks on across the joint
// where that layer's box meets the next layer's, at full speed and without a hop.
#include "tiled/MapFixture.hpp"

#include "app/MapImport.hpp"
#include "level/LevelFixture.hpp"
#include "platform/tiled/MapImporter.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace mapfixture;
using namespace levelfixture;
using nlohmann::json;

namespace {

// Ground over columns 0..19 (two rows, the lower one shorter), Block over 20..39 at the same height.
std::string groundMap() {
    // Both strings cover the full 40 by 3 cells; a solid cell gets its tile id in one and 0 in the
    // other, so the layers never overlap.
    std::string ground, block;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 40; ++x) {
            // Row 0 stays empty and row 1 is solid throughout. In row 2, x % 20 < 12 fills columns
            // 0 to 11 and 20 to 31, which gives both halves the same shape.
            const bool solid = y == 1 || (y == 2 && x % 20 < 12);
            const bool left = x < 20;
            const char* g = solid ? (y == 1 ? "2" : "10") : "0";
            // A comma follows each cell but the very last, rows included, so the data is one
            // unbroken CSV line.
            const std::string sep = y == 2 && x == 39 ? "" : ",";
            ground += (left ? g : "0") + sep;
            block += (left ? "0" : g) + sep;
        }
    return R"(<?xml version="1.0"?>
<map version="1.8" orientation="orthogonal" width="40" height="3" tilewidth="64" tileheight="64" infinite="0">
 <tileset firstgid="1" source=")" +
           groundTileset() + R"("/>
 <layer id="1" name="Ground" width="40" height="3"><data encoding="csv">)" + ground + R"(</data></layer>
 <layer id="2" name="Stones" width="40" height="3"><properties><property name="layer" value="Block"/></properties>
  <data encoding="csv">)" + block + R"(</data></layer>
 <objectgroup id="3" name="Things"><object id="1" type="PlayerStart" x="832" y="20"><point/></object></objectgroup>
</map>)";
}

}  // namespace

// Imports the map once, then puts its objects into a new level scene for each of the six
// characters and walks that character to the right.
TEST(ImportedGround, ACharacterLandsOnItAndWalksOverTheJointBetweenTwoLayersBoxes) {
    Folder folder;
    testsupport::TestWorld world;
    app::installGameMapImport(world.runtime().assets());
    std::vector<std::string> errors;
    // Called directly rather than through a scene load, because the test needs the converted
    // objects as JSON to merge them into its own level.
    auto mapping = platform::tiled::importMap(folder.write("ground.tmx", groundMap()), world.runtime().assets(),
                                              app::gameMapRules(), errors);
    ASSERT_TRUE(mapping && errors.empty()) << ::testing::PrintToString(errors);
    Level level;
    // The fixture's own floor and marker are left out, so that the map has to supply the ground
    // and the start.
    level.withFloor = false;
    level.withMarker = false;
    level.playerFabs = R"(["Character0", "Character1", "Character2", "Character3", "Character4", "Character5"])";
    // Far beyond the map's 40 columns, out of the way of the walk.
    level.goal = {200, 0.6f, 0};
    for (int character = 0; character < 6; ++character) {
        SCOPED_TRACE(::testing::Message() << "character " << character);
        // Parsed anew for each character; otherwise the map's objects would pile up in the scene
        // from round to round.
        json scene = json::parse(levelScene(level));
        for (const auto& o : mapping->scene["objects"]) scene["objects"].push_back(o);
        world.prefs().setInt("CurrentPlayer", character);
        ASSERT_TRUE(world.load(scene.dump(), 1)) << ::testing::PrintToString(world.loadErrors());
        passFreeze(world);
        // Time to fall and settle, since the resting height taken below is the measure for the
        // later checks.
        world.stepSeconds(1.0);
        game::Player* p = player(world);
        ASSERT_NE(p, nullptr);
        // The ground's top is the map's row 1 top edge: y = -1.
        const float rest = p->transform().position().y;
        const float x0 = p->transform().position().x;
        // The marker's x of 832 pixels over 64 pixels a tile is 13.
        EXPECT_NEAR(x0, 13.f, 0.05f) << "dropped where the start marker stands";
        EXPECT_GT(rest, -1.f) << "fell through the imported ground";
        // Tracked frame by frame: a hop at the joint would be over by the end of the walk, and the
        // final height would not show it.
        float highest = rest;
        game::Joystick_Inputs::Instance(world.runtime())->JoystickVec = {1, 0};
        // 180 frames of 1/60 are three seconds, the 3 in the distance check below.
        for (int frame = 0; frame < 180; ++frame) {
            world.step();
            highest = std::max(highest, p->transform().position().y);
        }
        const float x1 = p->transform().position().x;
        EXPECT_GT(x1, 20.5f) << "did not cross the joint at x = 20";
        // Leaves 3 percent for getting up to speed: at a speed of 5 the character must cover 14.55
        // of 15 units.
        EXPECT_GT(x1 - x0, p->speed * 3.f * 0.97f) << "caught at the joint";
        EXPECT_LT(highest - rest, 0.03f) << "hopped at the joint";
        EXPECT_NEAR(p->transform().position().y, rest, 0.03f) << "left the ground beyond the joint";
        // Lets go of the stick, so that the push is not still held when the next character's scene
        // loads.
        game::Joystick_Inputs::Instance(world.runtime())->JoystickVec = {0, 0};
    }
}
