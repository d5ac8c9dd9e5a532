// The map's card, played by the real program headless: moving the selection onto a node shows
// that level's best time, coins of its best run of the coins present, and deaths, in the
// player's language; a level never won says so and one never played shows no coins. A won
// node shows its coins under its time, selected or not.
#include "level/LevelRun.hpp"
#include "level/LevelStats.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

using levelrun::label;
using levelrun::shown;
using nlohmann::json;

namespace {

const std::string kCard = "Canvas/Map/Level Card/Panel";

std::vector<std::string> mapWithStatistics(const std::string& language) {
    using game::LevelStats;
    return {"Language string " + language,
            "Level int 3",
            "BackingGame int 1",
            "LastMenu int 2",
            LevelStats::bestStepsKey(2) + " int 1002",
            LevelStats::bestCoinsKey(2) + " int 4",
            LevelStats::coinsPresentKey(2) + " int 6",
            LevelStats::deathsKey(2) + " int 3",
            LevelStats::deathsKey(3) + " int 2"};
}

// `moves` presses of Right, half a second apart (the navigation's pace).
json rights(int moves) {
    json events = json::array();
    for (int i = 0; i < moves; ++i) {
        events.push_back({{"frame", 20 + 40 * i}, {"axis", "Horizontal"}, {"value", 1}});
        events.push_back({{"frame", 22 + 40 * i}, {"axis", "Horizontal"}, {"value", 0}});
    }
    return events;
}

}  // namespace

TEST(LevelCardRun, TheSelectedNodesCardShowsItsLevelsStatisticsInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* best;
        const char* coins;
        const char* deaths;
    };
    const levelrun::Sandbox sandbox("level-card");
    for (const Case& c :
         {Case{"English", "LEVEL 2", "BEST TIME: 0:20.04", "COINS: 4/6", "DEATHS: 3"},
          Case{"French", "NIVEAU 2", "MEILLEUR TEMPS\u00a0: 0:20.04", "PIÈCES\u00a0: 4/6", "MORTS\u00a0: 3"},
          Case{"Russian", "УРОВЕНЬ 2", "ЛУЧШЕЕ ВРЕМЯ: 0:20.04", "МОНЕТЫ: 4/6", "СМЕРТИ: 3"}}) {
        SCOPED_TRACE(c.language);
        const levelrun::Played none =
            sandbox.playSeeded(0, 15, sandbox.scriptOf("none.json", json::array()), mapWithStatistics(c.language));
        ASSERT_TRUE(shown(none.dump, "Canvas/Map"));
        EXPECT_FALSE(shown(none.dump, kCard)) << "no node selected yet";
        // Under a won node, for every player (a pointer selects nothing): its time and coins.
        EXPECT_TRUE(shown(none.dump, "Canvas/Map/Nodes/Level 2/Coins"));
        EXPECT_EQ(label(none.dump, "Canvas/Map/Nodes/Level 2/Coins/Count"), "4/6");
        EXPECT_FALSE(shown(none.dump, "Canvas/Map/Nodes/Level 3/Coins")) << "never won";

        const levelrun::Played run =
            sandbox.playSeeded(0, 40, sandbox.scriptOf("one.json", rights(1)), mapWithStatistics(c.language));
        ASSERT_TRUE(shown(run.dump, kCard));
        EXPECT_EQ(label(run.dump, kCard + "/Title"), c.title);
        EXPECT_TRUE(shown(run.dump, kCard + "/Best"));
        EXPECT_FALSE(shown(run.dump, kCard + "/Not Won"));
        EXPECT_EQ(label(run.dump, kCard + "/Best"), c.best);
        EXPECT_EQ(label(run.dump, kCard + "/Coins"), c.coins);
        EXPECT_EQ(label(run.dump, kCard + "/Deaths"), c.deaths);
    }
    // The next node: level 3, lost twice, never won, its coins never counted.
    const levelrun::Played next =
        sandbox.playSeeded(0, 80, sandbox.scriptOf("two.json", rights(2)), mapWithStatistics("English"));
    ASSERT_TRUE(shown(next.dump, kCard));
    EXPECT_EQ(label(next.dump, kCard + "/Title"), "LEVEL 3");
    EXPECT_FALSE(shown(next.dump, kCard + "/Best"));
    EXPECT_TRUE(shown(next.dump, kCard + "/Not Won"));
    EXPECT_FALSE(shown(next.dump, kCard + "/Coins"));
    EXPECT_EQ(label(next.dump, kCard + "/Deaths"), "DEATHS: 2");
}

// Every level of the build list has its node's statistics: each won node shows its own coins
// under it, and selecting it titles the card with its own number.
TEST(LevelCardRun, EveryLevelsNodeShowsThatLevelsStatistics) {
    using game::LevelStats;
    const levelrun::Sandbox sandbox("level-card-every");
    std::ifstream buildFile(sandbox.assets() + "/build.json");
    const int levels = static_cast<int>(json::parse(buildFile).at("scenes").size()) - 1;
    ASSERT_GE(levels, 5);
    std::vector<std::string> seeds = {"Language string English", "Level int " + std::to_string(levels),
                                      "BackingGame int 1", "LastMenu int 2"};
    for (int n = 1; n <= levels; ++n) {
        seeds.push_back(LevelStats::bestStepsKey(n) + " int " + std::to_string(1000 + n));
        seeds.push_back(LevelStats::bestCoinsKey(n) + " int " + std::to_string(n));
        seeds.push_back(LevelStats::coinsPresentKey(n) + " int 20");
        seeds.push_back(LevelStats::deathsKey(n) + " int " + std::to_string(10 + n));
    }
    const levelrun::Played none = sandbox.playSeeded(0, 15, sandbox.scriptOf("none.json", json::array()), seeds);
    for (int n = 1; n <= levels; ++n) {
        const std::string node = "Canvas/Map/Nodes/Level " + std::to_string(n);
        EXPECT_TRUE(shown(none.dump, node + "/Coins")) << node;
        EXPECT_EQ(label(none.dump, node + "/Coins/Count"), std::to_string(n) + "/20") << node;
    }
    // From the first node, levels - 1 moves to the right select the last one.
    const levelrun::Played last =
        sandbox.playSeeded(0, 40 * levels, sandbox.scriptOf("last.json", rights(levels - 1)), seeds);
    ASSERT_TRUE(shown(last.dump, kCard));
    EXPECT_EQ(label(last.dump, kCard + "/Title"), "LEVEL " + std::to_string(levels));
    EXPECT_EQ(label(last.dump, kCard + "/Coins"), "COINS: " + std::to_string(levels) + "/20");
    EXPECT_EQ(label(last.dump, kCard + "/Deaths"), "DEATHS: " + std::to_string(10 + levels));
}
