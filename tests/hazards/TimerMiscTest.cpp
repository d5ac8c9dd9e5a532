// The countdown timer: the label's sequence, the one health point it costs when
// it runs out, the budget it keeps when switched off, and the level's win and
// loss switching every started timer off.
#include "hazards/TimerMisc.hpp"
#include "level/LevelFixture.hpp"

#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace levelfixture;
using game::TimerMisc;
using nlohmann::json;

namespace {

struct TimerDef {
    std::string name;
    int budget;
    bool active;               // at load
    bool beforeLevel = false;  // placed ahead of the level's objects, the GameManager among them
};

class TimerTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;

    // Level 1 of the level tests, with these timers at the root, each its own label;
    // the clock is past the start freeze when this returns.
    void build(const std::vector<TimerDef>& timers, int health) {
        Hero hero;
        hero.gravityScale = 0.f;
        hero.health = health;
        addHeroes(world, hero);
        json scene = json::parse(levelScene(Level{}));
        for (const TimerDef& t : timers) {
            json object = {
                {"name", t.name},
                {"active", t.active},
                {"components",
                 {{{"type", "Text"}},
                  {{"type", "TimerMisc"},
                   {"fields", {{"time", t.budget}, {"myText", t.name}, {"timeFinishedFeel", json::array()}}}}}}};
            auto& objects = scene["objects"];
            if (t.beforeLevel)
                objects.insert(objects.begin(), object);
            else
                objects.push_back(object);
        }
        ASSERT_TRUE(world.load(scene.dump(), 1)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
        passFreeze(world);
    }
    TimerMisc& timer(const std::string& name) { return *world.component<TimerMisc>(name); }
    std::string label(const std::string& name) { return world.component<platform::Text>(name)->text(); }
    void enable(const std::string& name) { world.find(name)->setActive(true); }
    void disable(const std::string& name) { world.find(name)->setActive(false); }
    int started() {
        int n = 0;
        for (const auto& l : world.logLines()) n += l == "Started" ? 1 : 0;
        return n;
    }
};

TEST_F(TimerTest, ABudgetOfThreeReadsThreeThreeTwoOneZeroAndCostsOnePointAtFourSeconds) {
    build({{"Timer", 3, false}}, 5);
    world.clearLog();
    world.clearHooks();
    enable("Timer");
    EXPECT_EQ(started(), 1);

    // Sampled half-way through each second after the enable.
    const std::vector<std::string> labels{"3", "3", "2", "1", "0", "0"};
    const std::vector<int> health{5, 5, 5, 5, 4, 4};
    world.stepSeconds(0.5);
    for (std::size_t s = 0; s < labels.size(); ++s) {
        SCOPED_TRACE(::testing::Message() << s << ".5 s");
        EXPECT_EQ(label("Timer"), labels[s]);
        EXPECT_EQ(player(world)->Health, health[s]);
        world.stepSeconds(1.0);
    }
    // The feel first, then the player's own damage feedback; once.
    EXPECT_EQ(world.hookCalls(), (std::vector<std::string>{"Timer/timeFinishedFeel", "Hero0/onTakeDmgFeel"}));
    EXPECT_TRUE(world.find("Timer")->activeSelf());  // ran out, still on
    EXPECT_EQ(started(), 1);
}

TEST_F(TimerTest, TheCountStandsStillWhileTheGameIsPaused) {
    build({{"Timer", 3, false}}, 5);
    enable("Timer");
    world.stepSeconds(1.5);
    ASSERT_EQ(label("Timer"), "3");
    gm(world)->pauseGame();
    world.stepSeconds(10.0);
    EXPECT_EQ(label("Timer"), "3");
    EXPECT_EQ(player(world)->Health, 5);
    gm(world)->ReturnGame();
    world.stepSeconds(1.0);
    EXPECT_EQ(label("Timer"), "2");
}

TEST_F(TimerTest, ANegativeBudgetFiresAtOnceWhenEnabled) {
    build({{"Timer", -2, false}}, 5);
    world.clearHooks();
    enable("Timer");  // no frame in between
    EXPECT_EQ(label("Timer"), "-2");
    EXPECT_EQ(player(world)->Health, 4);
    EXPECT_EQ(world.hookCount("Timer/timeFinishedFeel"), 1);
    world.stepSeconds(3.0);
    EXPECT_EQ(player(world)->Health, 4);
}

TEST_F(TimerTest, ANegativeBudgetPlacedBeforeTheLevelControllerStillCostsThePlayerItsPoint) {
    build({{"Timer", -1, true, true}}, 3);
    ASSERT_NE(player(world), nullptr);
    EXPECT_EQ(player(world)->Health, 2);
    EXPECT_EQ(world.hookCount("Timer/timeFinishedFeel"), 1);
    EXPECT_TRUE(world.errorLines().empty()) << world.errorLines().front();
    world.step(30);
    EXPECT_EQ(player(world)->Health, 2);  // once
}

TEST(TimerMiscAlone, RunningOutWithNoPlayerInTheSceneSaysWhy) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.load(R"({"name": "s", "objects": [{"name": "Timer", "components": [{"type": "Text"},
        {"type": "TimerMisc", "fields": {"time": -1, "myText": "Timer", "timeFinishedFeel": []}}]}]})"));
    world.step(2);
    EXPECT_EQ(world.hookCount("Timer/timeFinishedFeel"), 1);
    EXPECT_TRUE(world.logged("'Timer': the countdown ran out, but the level has no player to take the damage"));
}

TEST_F(TimerTest, SwitchedOffAfterTwoOfTenSecondsItShowsEightWhenEnabledAgainAndRunsOutNineSecondsOn) {
    build({{"Timer", 10, false}}, 5);
    enable("Timer");
    world.stepSeconds(2.5);
    ASSERT_EQ(label("Timer"), "9");
    disable("Timer");
    EXPECT_EQ(timer("Timer").time, 8);
    world.stepSeconds(5.0);  // switched off: nothing counts
    EXPECT_EQ(label("Timer"), "9");

    enable("Timer");
    EXPECT_EQ(label("Timer"), "8");
    EXPECT_EQ(started(), 2);
    world.stepSeconds(8.5);
    EXPECT_EQ(label("Timer"), "1");
    EXPECT_EQ(player(world)->Health, 5);
    world.stepSeconds(1.0);
    EXPECT_EQ(label("Timer"), "0");
    EXPECT_EQ(player(world)->Health, 4);
}

TEST_F(TimerTest, ATimerThatRanOutFiresAgainAtOnceWhenSwitchedOffAndOn) {
    build({{"Timer", 0, false}}, 5);
    enable("Timer");
    world.stepSeconds(1.5);
    ASSERT_EQ(player(world)->Health, 4);
    disable("Timer");
    EXPECT_EQ(timer("Timer").time, -1);
    enable("Timer");
    EXPECT_EQ(label("Timer"), "-1");
    EXPECT_EQ(player(world)->Health, 3);
}

TEST_F(TimerTest, WinningHidesEveryStartedTimerAndKeepsWhatWasLeftOfItsBudget) {
    build({{"Long", 100, true}, {"Short", 50, true}, {"Dormant", 5, false}}, 5);
    world.stepSeconds(2.5);
    gm(world)->WinPhase();
    EXPECT_FALSE(world.find("Long")->activeSelf());
    EXPECT_FALSE(world.find("Short")->activeSelf());
    EXPECT_EQ(timer("Long").time, 98);
    EXPECT_EQ(timer("Short").time, 48);

    // The dormant one never started, so it never subscribed: it runs when switched on.
    enable("Dormant");
    world.stepSeconds(1.5);
    EXPECT_TRUE(world.find("Dormant")->activeSelf());
    EXPECT_EQ(label("Dormant"), "5");
}

TEST_F(TimerTest, ALossHidesEveryStartedTimerIncludingTheOneThatCausedIt) {
    // One health point: the short timer's time-out kills the player.
    build({{"Short", 0, true}, {"Long", 100, true}, {"Dormant", 5, false}}, 1);
    world.stepSeconds(1.5);
    ASSERT_EQ(player(world)->myState, game::playerState::Dead);
    EXPECT_TRUE(world.find("Short")->activeSelf());  // the lose panel is not up yet

    world.stepSeconds(1.5);  // delaysToApearRevive is 1 s
    ASSERT_TRUE(world.find("UI/Lose")->activeSelf());
    EXPECT_FALSE(world.find("Short")->activeSelf());
    EXPECT_FALSE(world.find("Long")->activeSelf());
    EXPECT_FALSE(world.find("Dormant")->activeSelf());  // as it was

    enable("Dormant");
    EXPECT_TRUE(world.find("Dormant")->activeSelf());
    EXPECT_EQ(label("Dormant"), "5");
}

}  // namespace
