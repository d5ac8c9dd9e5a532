// The menu played with the real program from an empty store, the way a new player
// would: through the map into level 1 and back, and through the shop into a level
// with a bought character. Each run is read back from its --dump and stored preferences.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using nlohmann::json;

namespace {

const std::string kNode2 = "Canvas/Map/Nodes/Level 2";
const std::string kNode3 = "Canvas/Map/Nodes/Level 3";

std::string sprite(const json& dump, const std::string& path) {
    const json* o = levelrun::object(dump, path);
    return o ? levelrun::fields(*o, "Image")["sprite"].get<std::string>() : "(no " + path + ")";
}

}  // namespace

TEST(MenuRun, WinningLevelOneFromTheMapReturnsToTheMapWithLevelTwoOpenAndItsOpeningPlayedOnce) {
    const levelrun::Sandbox sandbox("menu-loop");
    const std::string script = sandbox.assets() + "/scripts/menu_level1_loop.json";

    // Frame 800: level 1 is won (entered from the map at frame 12), its win panel is up.
    const levelrun::Played won = sandbox.playSeeded(0, 800, script, {});
    ASSERT_FALSE(won.dump.is_discarded());
    EXPECT_EQ(won.dump["scene"]["buildIndex"], 1);
    EXPECT_TRUE(levelrun::shown(won.dump, "Canvas/Win"));
    EXPECT_EQ(won.prefs.at("BackingGame"), "1");

    // Frame 840: MENU was pressed; the menu opened on the map it was left on.
    const levelrun::Played back = sandbox.playSeeded(0, 840, script, {});
    ASSERT_FALSE(back.dump.is_discarded());
    EXPECT_EQ(back.dump["scene"]["buildIndex"], 0);
    EXPECT_TRUE(levelrun::shown(back.dump, "Canvas/Map"));
    EXPECT_FALSE(levelrun::shown(back.dump, "Canvas/Title"));
    EXPECT_EQ(sprite(back.dump, kNode2), "ui/map_node_open");
    EXPECT_FALSE(levelrun::shown(back.dump, kNode2 + "/Lock"));
    EXPECT_EQ(sprite(back.dump, kNode3), "ui/map_node_locked");
    EXPECT_TRUE(levelrun::shown(back.dump, kNode3 + "/Lock"));
    EXPECT_TRUE(levelrun::shown(back.dump, kNode2 + "/New"));  // the opening is playing
    EXPECT_EQ(back.prefs.at("Level"), "2");
    EXPECT_EQ(back.prefs.at("LastMenu"), "2");
    EXPECT_EQ(back.prefs.count("BackingGame"), 0u);
    EXPECT_EQ(back.prefs.count("NewMapUnlocked"), 0u);
    EXPECT_EQ(back.prefs.at("Money"), "10");  // level 1's coins
    EXPECT_EQ(levelrun::label(back.dump, "Canvas/Map/Money/Amount"), "10");

    // Frame 1040: the opening ended, the player went to the title and back to the map;
    // the opening does not play a second time in this visit.
    const levelrun::Played again = sandbox.playSeeded(0, 1040, script, {});
    ASSERT_FALSE(again.dump.is_discarded());
    EXPECT_TRUE(levelrun::shown(again.dump, "Canvas/Map"));
    EXPECT_EQ(sprite(again.dump, kNode2), "ui/map_node_open");
    EXPECT_FALSE(levelrun::shown(again.dump, kNode2 + "/New"));
    EXPECT_EQ(again.prefs.count("NewMapUnlocked"), 0u);
}

TEST(MenuRun, CoinsFromTheStoreBuyCharacterThreeWhichTheNextLevelSpawns) {
    const levelrun::Sandbox sandbox("menu-shop");
    const std::string script = sandbox.assets() + "/scripts/menu_buy_character.json";

    // Frame 97: bought for exactly its price and chosen (after the purchase's one-second
    // guard has let PLAY be pressed again); the title is back.
    const levelrun::Played bought = sandbox.playSeeded(0, 97, script, {"Money int 10"});
    ASSERT_FALSE(bought.dump.is_discarded());
    EXPECT_EQ(bought.dump["scene"]["buildIndex"], 0);
    EXPECT_EQ(bought.prefs.at("Ch3"), "1");
    EXPECT_EQ(bought.prefs.at("CurrentPlayer"), "3");
    EXPECT_EQ(bought.prefs.at("Money"), "0");
    EXPECT_TRUE(levelrun::shown(bought.dump, "Canvas/Title"));
    EXPECT_FALSE(levelrun::shown(bought.dump, "Canvas/CharacterSelect"));
    EXPECT_EQ(levelrun::label(bought.dump, "Canvas/Title/Money/Amount"), "0");

    // Frame 155: level 1 runs with character 3.
    const levelrun::Played playing = sandbox.playSeeded(0, 155, script, {"Money int 10"});
    ASSERT_FALSE(playing.dump.is_discarded());
    EXPECT_EQ(playing.dump["scene"]["buildIndex"], 1);
    const json* player = levelrun::playerObject(playing.dump);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["path"], "Character3");
    EXPECT_FLOAT_EQ(levelrun::fields(*player, "Player")["speed"].get<float>(), 7.f);

    // One coin short: the purchase is refused, nothing is chosen, and the level
    // (reached by the same presses) spawns character 0.
    const levelrun::Played poor = sandbox.playSeeded(0, 155, script, {"Money int 9"});
    ASSERT_FALSE(poor.dump.is_discarded());
    EXPECT_EQ(poor.prefs.count("Ch3"), 0u);
    EXPECT_EQ(poor.prefs.count("CurrentPlayer"), 0u);
    EXPECT_EQ(poor.prefs.at("Money"), "9");
    EXPECT_EQ(poor.dump["scene"]["buildIndex"], 1);
    const json* fallback = levelrun::playerObject(poor.dump);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ((*fallback)["path"], "Character0");
}

// Every level of the build list, scene file or level-editor map, opens from its node on the
// map: the menu loads a level in the background, and a map is read by its own reader.
TEST(MenuRun, EveryLevelOpensFromItsNodeOnTheMap) {
    const levelrun::Sandbox sandbox("menu-every-level");
    std::ifstream in(sandbox.assets() + "/build.json");
    const json build = json::parse(in, nullptr, false);
    ASSERT_TRUE(build.contains("scenes")) << "no build list";
    const int levels = static_cast<int>(build["scenes"].size()) - 1;
    ASSERT_GE(levels, 5);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(build["scenes"][level].get<std::string>());
        const std::string node = "Canvas/Map/Nodes/Level " + std::to_string(level);
        const json events = json::array({{{"frame", 10}, {"click", "Canvas/Title/Buttons/Play"}},
                                         {{"frame", 40}, {"click", node}}});
        const levelrun::Played run = sandbox.playSeeded(0, 400, sandbox.scriptOf("open.json", events),
                                                        {"Level int " + std::to_string(levels)});
        ASSERT_FALSE(run.dump.is_discarded());
        EXPECT_EQ(run.dump["scene"]["buildIndex"], level);
    }
}
