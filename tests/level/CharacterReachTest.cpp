// What the levels ask of a jump, checked against each character as the game
// plays it: spawned by level 1 from "CurrentPlayer", walking right on open ground
// and jumping once. The widest gap any level asks to jump is 3 units (level 3's
// first pit and its pool), the highest step up 1 unit (raised ground, the bridge,
// the rising block); the 3-unit gate and goal ledge of level 3 must stay out of
// reach so that its switch and rising block are needed.
#include "player/Player.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestWorld.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/input/InputSource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kWidestGap = 3.f;
constexpr float kHighestStep = 1.f;
constexpr float kGapMargin = 1.f;   // room to take off late or early
constexpr float kStepMargin = 0.5f;
constexpr float kOutOfReach = 3.f;  // level 3's gate top and goal ledge

// Presses "Jump" for one polled frame, the way a device would.
class JumpPress : public platform::InputSource {
public:
    bool armed = false;
    void poll(platform::Input& input, int64_t) override {
        input.setButton("Jump", armed);
        armed = false;
    }
};

struct Jump {
    float rise = 0;   // of the body, from standing to the top of the arc
    float range = 0;  // from take-off to landing on flat ground
};

class CharacterReach : public ::testing::TestWithParam<int> {
protected:
    Jump jumpOnce() {
        std::vector<std::string> errors;
        EXPECT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
        world.prefs().setInt(game::keys::CurrentPlayer, GetParam());
        EXPECT_TRUE(world.loadBuildScene(1));
        world.stepSeconds(0.8);
        const std::string next = "Controls Dialog/Dialog Canvas/Panel/Next";
        for (int i = 0; i < 10 && world.find(next) && world.find(next)->activeInHierarchy(); ++i) {
            EXPECT_TRUE(world.component<platform::Button>(next)->press());
            world.step();
        }
        game::Player* p = game::Player::Instance(world.runtime());
        EXPECT_NE(p, nullptr);
        if (!p) return {};
        world.input().setAxis("Horizontal", 1);
        world.stepSeconds(0.3);  // up to speed on the ground
        const platform::Vec3 from = p->transform().position();
        JumpPress press;
        world.runtime().addInputSource(&press);
        press.armed = true;
        world.step();
        Jump j;
        bool left = false;
        for (int i = 0; i < 180; ++i) {
            world.step();
            const platform::Vec3 at = p->transform().position();
            j.rise = std::max(j.rise, at.y - from.y);
            if (!p->isGrounded) left = true;
            if (left && p->isGrounded) {
                j.range = at.x - from.x;
                break;
            }
        }
        world.runtime().removeInputSource(&press);
        return j;
    }
    testsupport::TestWorld world;
};

TEST_P(CharacterReach, ClearsTheWidestGapAndHighestStepWithRoomToSpareButNotTheGate) {
    const Jump j = jumpOnce();
    EXPECT_GE(j.range, kWidestGap + kGapMargin);
    EXPECT_GE(j.rise, kHighestStep + kStepMargin);
    EXPECT_LT(j.rise, kOutOfReach);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterReach, ::testing::Values(0, 1, 2, 3, 4, 5),
                         [](const auto& info) { return "Character" + std::to_string(info.param); });

}  // namespace
