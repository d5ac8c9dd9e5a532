// The shipped levels' on-screen jump button: a touch player expects the jump
// when the thumb lands, not when it lifts.
#include "platform/ui/UiTestSupport.hpp"
#include "support/TestWorld.hpp"

#include "hazards/DialogSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/Player.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Closes whatever dialog opened at the start, so the level's own buttons take presses.
void closeDialogs(testsupport::TestWorld& world) {
    // Each pass gives every open dialog one press and then runs a frame, so a dialog of several
    // pages closes over several passes. The first pass that finds none open returns; the limit of
    // 20 keeps a dialog that stays on from looping for ever.
    for (int i = 0; i < 20; ++i) {
        bool open = false;
        for (game::DialogSystem* d : world.scene().findObjectsOfType<game::DialogSystem>())
            if (d->on) {
                open = true;
                d->AdvanceButton();
            }
        if (!open) return;
        world.step();
    }
}

}  // namespace

class ShippedJumpButton : public ::testing::TestWithParam<int> {};

TEST_P(ShippedJumpButton, JumpsWhenThePointerLandsAndNotAgainOnRelease) {
    // Declared before the world, so it is destroyed after it even when an ASSERT leaves the test
    // early.
    uitest::PointerFeed feed;
    testsupport::TestWorld world;
    world.runtime().addInputSource(&feed);
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    ASSERT_TRUE(world.loadBuildScene(GetParam()));
    world.stepSeconds(0.8);
    closeDialogs(world);
    world.stepSeconds(0.5);  // standing on the ground
    game::Player* player = game::Player::Instance(world.runtime());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->grounded);
    int requests = 0;
    // Counts requests, not performed jumps, so the velocity check below is needed to show that the
    // body really took off.
    player->JumpEvent.add([&] { ++requests; });

    const std::string path = "Canvas/HUD/JumpButton";
    ASSERT_NE(world.component<RectTransform>(path), nullptr);
    // Taken from the laid-out rectangle, so the press follows the button wherever a level puts it.
    const Vec2 on = world.component<RectTransform>(path)->canvasRect().center();
    feed.down(on.x, on.y, 1);
    world.step();
    EXPECT_EQ(requests, 1) << "the thumb has landed";
    EXPECT_GT(player->rb->velocity().y, 1.f);
    world.step(5);  // held
    feed.up(on.x, on.y, 1);
    world.step();
    EXPECT_EQ(requests, 1) << "the release is no second jump";
    world.runtime().removeInputSource(&feed);
}

// Each value is the build index handed to loadBuildScene.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedJumpButton, ::testing::Values(1, 2, 3));
