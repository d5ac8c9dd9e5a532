// A level written as a designer now writes one: its own objects (start marker,
// goal, floor) and the shared level templates for the interface and the level's
// services, with the revive price given once, on the level controller.
#include "level/GameManager.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string shellLevel(int revivePrice) {
    return fmt::format(R"({{"name": "7", "objects": [
      {{"template": "LevelSoundSettings"}},
      {{"template": "LevelLanguage"}},
      {{"template": "CameraRig"}},
      {{"name": "{}", "position": [0, 0.6]}},
      {{"name": "Floor", "layer": "Ground", "position": [0, -1],
        "components": [{{"type": "BoxCollider2D", "fields": {{"size": [60, 2]}}}}]}},
      {{"name": "Goal", "tag": "WinLocal", "position": [20, 1]}},
      {{"template": "LevelCanvas"}},
      {{"template": "LevelGameManager", "overrides": {{"GameManager": {{"revivePrice": {}}}}}}},
      {{"template": "LevelButtonDelays"}},
      {{"template": "LevelLanguageInitialize"}},
      {{"template": "LevelBuild"}},
      {{"template": "LevelAds"}},
      {{"template": "LevelFpsDisplay"}}
    ]}})",
                       game::GameManager::kStartMarker, revivePrice);
}

TEST(LevelShell, TheSharedTemplatesMakeAWholeLevelWhoseReviveLabelReadsTheControllersPrice) {
    testsupport::TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    ASSERT_TRUE(world.load(shellLevel(7), 7)) << world.loadErrors().front();
    world.stepSeconds(0.1);
    ASSERT_NE(game::GameManager::Instance(world.runtime()), nullptr);
    // The canvas's references out of its template reach this scene's controller and services.
    EXPECT_EQ(game::GameManager::Instance(world.runtime())->uiLose.get(), world.find("Canvas/Lose"));
    EXPECT_NE(world.find("Canvas/HUD/Stick"), nullptr);
    EXPECT_EQ(world.component<platform::Text>("Canvas/HUD/LevelName")->text(), "7");

    const std::string label = "Canvas/Lose/ReviveButton/Label";
    EXPECT_EQ(world.component<platform::Text>(label)->text(), "REVIVE $7");  // before the panel ever shows

    // Shown in another language, the price stays the controller's.
    ASSERT_TRUE(world.runtime().service<platform::LocalizationService>().setLanguage("French"));
    world.find("Canvas/Lose")->setActive(true);
    world.step();
    EXPECT_EQ(world.component<platform::Text>(label)->text(), "REVIVRE $7");
    EXPECT_TRUE(world.errorLines().empty()) << world.errorLines().front();
}

}  // namespace
