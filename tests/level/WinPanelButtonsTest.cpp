// The win panel's buttons, pressed the way a player would after a real win:
// MENU goes back to scene 0 from every level, NEXT goes on to the next level,
// and in the menu PLAY and the map's first node start level 1 again.
#include "level/LevelRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

struct Press {
    std::string button;  // an object path
    int afterWin;        // frames after the win script's end
};

struct WinPanelCase {
    const char* name;
    int level;
    const char* script;
    int winFrames;  // the win panel is up by then
    std::vector<Press> presses;
    int expectedScene;
};

class WinPanelButtons : public ::testing::TestWithParam<WinPanelCase> {};

TEST_P(WinPanelButtons, LeadWhereTheyAreLabelled) {
    const WinPanelCase& c = GetParam();
    const levelrun::Sandbox sandbox("win-panel");
    json extra = json::array();
    int last = c.winFrames;
    for (const Press& p : c.presses) {
        last = c.winFrames + p.afterWin;
        extra.push_back({{"frame", last}, {"click", p.button}});
    }
    // Stopped before the win itself, the panel is up and nothing was loaded.
    const levelrun::Played won = sandbox.play(c.level, c.winFrames, sandbox.script(c.script, extra), c.level);
    ASSERT_FALSE(won.dump.is_discarded());
    ASSERT_TRUE(levelrun::shown(won.dump, "Canvas/Win"));
    EXPECT_EQ(won.dump["scene"]["buildIndex"], c.level);

    const levelrun::Played after = sandbox.play(c.level, last + 10, sandbox.script(c.script, extra), c.level);
    ASSERT_FALSE(after.dump.is_discarded());
    EXPECT_EQ(after.dump["scene"]["buildIndex"], c.expectedScene);
    EXPECT_EQ(after.dump["scene"]["name"], c.expectedScene == 0 ? "Menu" : std::to_string(c.expectedScene));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WinPanelButtons,
    ::testing::Values(WinPanelCase{"Level1Menu", 1, "level1_win.json", 800, {{"Canvas/Win/MenuButton", 1}}, 0},
                      WinPanelCase{"Level1Next", 1, "level1_win.json", 800, {{"Canvas/Win/NextButton", 1}}, 2},
                      WinPanelCase{"Level3Menu", 3, "level3_win.json", 2400, {{"Canvas/Win/MenuButton", 1}}, 0},
                      WinPanelCase{"Level3MenuThenPlay",
                                   3,
                                   "level3_win.json",
                                   2400,
                                   {{"Canvas/Win/MenuButton", 1},
                                    {"Canvas/Title/Buttons/Play", 20},
                                    {"Canvas/Map/Nodes/Level 1", 25}},
                                   1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
