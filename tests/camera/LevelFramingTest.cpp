// Every shipped level, wherever it lies in the world, opens with its camera on the character and
// its background behind the camera: a level drawn far from the origin (a map's top-left corner is
// the origin, so its ground lies well below 0) must not show an empty sky.
#include "platform/render/Camera.hpp"
#include "player/Player.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {
class LevelFraming : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(LevelFraming, TheCameraOpensOnTheCharacterWithTheSkyBehindIt) {
    testsupport::TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    ASSERT_TRUE(world.loadBuildScene(GetParam())) << testing::PrintToString(world.loadErrors());
    world.step(60);  // past the start freeze: the character stands on the ground
    const SceneObject* cameraObject = world.scene().findWithTag("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    const Camera* camera = cameraObject->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    const game::Player* player = game::Player::Instance(world.runtime());
    ASSERT_NE(player, nullptr);
    const Vec3 cam = cameraObject->transform().position(), at = player->transform().position();
    const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * 16 / 9;
    EXPECT_LT(std::abs(at.x - cam.x), halfWidth) << "camera at " << cam.x << ", character at " << at.x;
    EXPECT_LT(std::abs(at.y - cam.y), halfHeight) << "camera at " << cam.y << ", character at " << at.y;
    const SceneObject* sky = world.find("Parallax Background/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_LT(std::abs(sky->transform().position().y - cam.y), 1.0f)
        << "sky at " << sky->transform().position().y << ", camera at " << cam.y;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFraming, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
