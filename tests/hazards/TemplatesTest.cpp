// The level designer's templates of the moving blocks, the dialog area and the
// countdown timer, played in a small level of their own with the real first
// character: each does its job and shows or sounds it.
#include "hazards/DialogSystem.hpp"
#include "hazards/FlyingBlock.hpp"
#include "hazards/TimerMisc.hpp"
#include "hazards/UppingBlock.hpp"
#include "level/GameManager.hpp"
#include "player/Player.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace platform;

namespace {

std::string levelText() {
    const auto file = std::filesystem::path(testsupport::gameAssetsRoot()).parent_path() / "tests/hazards/scenes/Interactables.json";
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TemplatesTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;

    void SetUp() override {
        ASSERT_TRUE(world.load(levelText(), 1)) << (world.loadErrors().empty() ? "" : world.loadErrors().front());
        world.stepSeconds(0.75);  // the start freeze
        ASSERT_NE(game::Player::Instance(world.runtime()), nullptr);
    }
    game::Player& player() { return *game::Player::Instance(world.runtime()); }
    Vec3 playerAt() { return player().transform().position(); }
    // Drops the character there; it lands on whatever lies below.
    void dropPlayerAt(Vec2 at) {
        player().rb->setPosition(at);
        player().rb->setVelocity({0, 0});
    }
    Vec3 at(const std::string& path) { return world.find(path)->transform().position(); }
    bool shown(const std::string& path) { return world.find(path)->activeInHierarchy(); }
};

TEST_F(TemplatesTest, TheFlyingBlockWakesUnderTheCharacterAndCarriesItUpAndBack) {
    auto& block = *world.component<game::FlyingBlock>("Flyer/Platform");
    world.stepSeconds(1.0);
    EXPECT_FALSE(block.functional);
    EXPECT_EQ(at("Flyer/Platform"), (Vec3{10, 2, 0}));

    dropPlayerAt({10, 3});
    float highest = 0, riderHighest = 0;
    bool back = false;
    for (int f = 0; f < 600; ++f) {
        world.step();
        highest = std::max(highest, at("Flyer/Platform").y);
        riderHighest = std::max(riderHighest, playerAt().y);
        back = back || (highest > 4.8f && at("Flyer/Platform") == Vec3{10, 2, 0});
    }
    EXPECT_TRUE(block.functional);
    EXPECT_GT(highest, 4.8f);  // the far waypoint, 3 up
    EXPECT_LT(highest, 5.2f);
    EXPECT_GT(riderHighest, 5.2f);  // the character rode along on top
    EXPECT_TRUE(back);              // and home again, exactly
    EXPECT_FALSE(world.component<Animator>("Flyer/Platform")->currentSprite().empty());  // wings flap
}

TEST_F(TemplatesTest, TheRisingBlockCarriesTheCharacterUpToItsTargetAndFreezes) {
    dropPlayerAt({25, 2.5f});
    world.stepSeconds(4.0);
    EXPECT_TRUE(world.component<game::UppingBlock>("Riser/Block")->functional);
    EXPECT_EQ(world.component<Rigidbody2D>("Riser/Block")->bodyType(), BodyType::Static);
    EXPECT_EQ(at("Riser/Block"), (Vec3{25, 3.5f, 0}));
    EXPECT_GT(playerAt().y, 4.4f);  // standing on top of it: its feet at 4
    EXPECT_LT(playerAt().y, 4.6f);
}

TEST_F(TemplatesTest, BumpingTheSideBlockFromBelowFlashesItAndSwitchesTheBlockSets) {
    dropPlayerAt({40, 0.5f});
    world.stepSeconds(0.5);
    ASSERT_TRUE(player().grounded);
    ASSERT_TRUE(shown("Pink/Solid"));
    ASSERT_FALSE(shown("Teal/Solid"));

    world.clearHooks();
    player().Jump();
    world.stepSeconds(0.3);  // the head meets the block
    EXPECT_EQ(world.hookCount("Switch/onSwitchBlocks"), 1);
    EXPECT_EQ(world.component<Animator>("Switch")->currentState(), "Hit");
    EXPECT_FALSE(shown("Pink/Solid"));
    EXPECT_TRUE(shown("Pink/Ghost"));
    EXPECT_TRUE(shown("Teal/Solid"));
    EXPECT_FALSE(shown("Teal/Ghost"));

    world.stepSeconds(1.0);  // lands again: standing on the floor is no hit
    EXPECT_EQ(world.hookCount("Switch/onSwitchBlocks"), 1);
    EXPECT_EQ(world.component<Animator>("Switch")->currentState(), "Idle");
}

TEST_F(TemplatesTest, TheDialogAreaTalksThroughItsPanelAndTakesThePanelAlongWhenDone) {
    dropPlayerAt({55, 0.5f});
    world.stepSeconds(0.2);
    ASSERT_TRUE(shown("Talk/Dialog Canvas/Panel"));
    EXPECT_EQ(world.runtime().time().timeScale(), 0.f);
    Text& line = *world.component<Text>("Talk/Dialog Canvas/Panel/Line");
    EXPECT_EQ(line.text(), "Halt, little one! The blocks ahead fly, rise and switch.");

    Button& next = *world.component<Button>("Talk/Dialog Canvas/Panel/Next");
    ASSERT_TRUE(next.press());
    EXPECT_EQ(line.text(), "Good to know. Anything else?");
    ASSERT_TRUE(next.press());
    EXPECT_EQ(line.text(), "Mind the clock. When it runs out, it bites.");
    ASSERT_TRUE(next.press());
    EXPECT_EQ(world.runtime().time().timeScale(), 1.f);
    EXPECT_FALSE(shown("Talk"));
    EXPECT_FALSE(shown("Talk/Dialog Canvas/Panel"));  // it sits inside the area
    EXPECT_EQ(world.hookCount("Talk/Dialog Canvas/Panel/Next/onClick"), 3);
}

TEST_F(TemplatesTest, TheCountdownShowsTimeUpCostsTheOnlyHealthPointAndGoesAwayWithTheLoss) {
    world.find("Clock")->setActive(true);
    EXPECT_EQ(world.component<Text>("Clock/Panel/Label")->text(), "2");
    world.stepSeconds(3.2);  // runs out at 3 s
    EXPECT_EQ(world.component<Text>("Clock/Panel/Label")->text(), "0");
    EXPECT_TRUE(shown("Clock/Time Up"));
    EXPECT_EQ(player().myState, game::playerState::Dead);

    world.stepSeconds(1.2);  // the lose panel comes up a second later
    EXPECT_TRUE(shown("UI/Lose"));
    EXPECT_FALSE(world.find("Clock")->activeSelf());
}

}  // namespace
