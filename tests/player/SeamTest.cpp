// The shipped characters walk over ground built of separate boxes at one height
// (how designers lay floors and blocks) without catching on the seams.
#include "level/LevelFixture.hpp"

#include "platform/physics/Rigidbody2D.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;
using namespace levelfixture;
using nlohmann::json;

namespace {

// The fixture level with its floor replaced by `tiles` boxes of this width side by side, top at y = 0.
std::string tiledLevel(float tileWidth, int tiles) {
    Level level;
    level.withFloor = false;
    level.playerFabs = R"(["Character0", "Character1", "Character2", "Character3", "Character4", "Character5"])";
    level.marker = {0.5f, 0.6f, 0};
    level.goal = {200, 0.6f, 0};
    json scene = json::parse(levelScene(level));
    for (int i = 0; i < tiles; ++i) {
        const float x = -2.f + tileWidth * (static_cast<float>(i) + 0.5f);
        scene["objects"].push_back(
            {{"name", "Tile" + std::to_string(i)},
             {"layer", "Ground"},
             {"position", {x, -1.f}},
             {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {tileWidth, 2.f}}}}}}}});
    }
    return scene.dump();
}

}  // namespace

TEST(Seams, EachCharacterWalksAndRunsBackOverATiledFloorAtFullSpeed) {
    for (const float tileWidth : {1.f, 0.5f, 2.f}) {
        for (int character = 0; character < 6; ++character) {
            SCOPED_TRACE(::testing::Message() << "character " << character << ", tiles " << tileWidth << " wide");
            testsupport::TestWorld world;
            world.prefs().setInt("CurrentPlayer", character);
            ASSERT_TRUE(world.load(tiledLevel(tileWidth, static_cast<int>(60 / tileWidth)), 1))
                << ::testing::PrintToString(world.loadErrors());
            passFreeze(world);
            world.stepSeconds(1.0);  // settled on the floor (the floaty characters take longer)
            game::Player* p = player(world);
            ASSERT_NE(p, nullptr);
            for (const float dir : {1.f, -1.f}) {
                game::Joystick_Inputs::Instance(world.runtime())->JoystickVec = {dir, 0};
                const float x0 = p->transform().position().x;
                const float rest = p->transform().position().y;
                float highest = rest;
                for (int frame = 0; frame < 180; ++frame) {
                    world.step();
                    highest = std::max(highest, p->transform().position().y);
                }
                const float covered = std::fabs(p->transform().position().x - x0);
                EXPECT_GT(covered, p->speed * 3.f * 0.97f) << "caught on a seam, direction " << dir;
                EXPECT_LT(highest - rest, 0.03f) << "hops at the seams, direction " << dir;
                // A character that stopped right over a seam may rest on its foot's chamfer (0.015 up) plus
                // Box2D's skin: never more than 0.03 above the floor, never below it.
                EXPECT_NEAR(rest, 0.5f, 0.03f) << "stands on top of the floor, x " << x0;
            }
        }
    }
}
