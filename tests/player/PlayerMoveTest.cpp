// The player's frame: stick movement, facing, the ground probe with its grace,
// and jumps in every state.
#include "level/LevelFixture.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

struct LevelRun {
    TestWorld world;
    NextFrameInput input;
    int jumpEvents = 0;

    explicit LevelRun(Hero hero = {}, Level level = {}) {
        addHeroes(world, hero);
        setBuild(world, 2, level);
        world.runtime().addInputSource(&input);
        EXPECT_TRUE(world.loadBuildScene(1));
        passFreeze(world);
        player(world)->JumpEvent.add([this] { ++jumpEvents; });
        world.clearHooks();
    }
    ~LevelRun() { world.runtime().removeInputSource(&input); }

    Rigidbody2D& body() { return *player(world)->rb; }
    Animator& anim() { return *player(world)->anim; }
    void stick(Vec2 v) { game::Joystick_Inputs::Instance(world.runtime())->JoystickVec = v; }
    int jumpFeels() const { return world.hookCount("Hero0/onJumpFeel"); }
};

}  // namespace

TEST(PlayerMove, TheStickGivesOnlyADirectionAndHorizontalSpeedFollowsItsXComponent) {
    const struct {
        Vec2 stick;
        float speed, vx;
        bool walk;
    } cases[] = {
        {{0, 0}, 4, 0, false},       {{0.1f, 0}, 4, 4, true},   {{1, 0}, 4, 4, true},
        {{0.5f, 0.5f}, 4, 4 * 0.70710678f, true}, {{0, 1}, 4, 0, false}, {{-0.3f, 0}, 4, -4, true},
        {{0.5f, 0.5f}, 0.6f, 0.6f * 0.70710678f, false},  // 0.42 is below the walking threshold
        {{1, 0}, 0.5f, 0.5f, true},  // exactly 0.5 walks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick (" << c.stick.x << ", " << c.stick.y << "), speed " << c.speed);
        LevelRun run;
        player(run.world)->speed = c.speed;
        run.stick(c.stick);
        run.world.step(2);
        EXPECT_NEAR(run.body().velocity().x, c.vx, 1e-5f);
        EXPECT_EQ(run.anim().getBool("Walk"), c.walk);
    }
}

TEST(PlayerMove, ReleasingTheStickStopsTheCharacterAtOnce) {
    LevelRun run;
    run.stick({1, 0});
    run.world.step(10);
    const float x = player(run.world)->transform().position().x;
    EXPECT_GT(x, 0.3f);
    run.stick({0, 0});
    run.world.step(1);
    EXPECT_EQ(run.body().velocity().x, 0.f);
    const float stoppedAt = player(run.world)->transform().position().x;
    EXPECT_GE(stoppedAt, x);
    run.world.step(10);
    EXPECT_NEAR(player(run.world)->transform().position().x, stoppedAt, 1e-4f);
}

TEST(PlayerMove, FacingTurnsOnlyBeyondHalfAUnitPerSecondAndKeepsTheStartScale) {
    Hero big;
    big.scale = 2;
    LevelRun run(big);
    EXPECT_EQ(player(run.world)->scale, (Vec3{2, 2, 1}));
    const struct {
        float stickX, speed, scaleX;
    } steps[] = {
        {-1, 0.51f, -2},  // -0.51: faces left
        {1, 0.5f, -2},    // 0.5 exactly: unchanged
        {1, 0.51f, 2},    // 0.51: faces right
        {-1, 0.5f, 2},    // -0.5 exactly: unchanged
        {0, 4, 2},
    };
    for (const auto& s : steps) {
        player(run.world)->speed = s.speed;
        run.stick({s.stickX, 0});
        run.world.step(1);
        EXPECT_EQ(player(run.world)->transform().localScale(), (Vec3{s.scaleX, 2, 1})) << "vx " << s.stickX * s.speed;
    }
}

TEST(PlayerMove, AJumpRightAfterLeavingTheGroundStillHappensButNotAfterTheGrace) {
    const struct {
        int framesInAir;
        bool jumps;
    } cases[] = {{1, true}, {3, true}, {5, true}, {9, false}, {20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.framesInAir << " frames in the air");
        LevelRun run;
        ASSERT_TRUE(player(run.world)->grounded);
        ASSERT_TRUE(player(run.world)->canJump);
        run.world.find("Floor")->setActive(false);  // the ground is gone: as if walked off an edge
        run.world.step(c.framesInAir);
        EXPECT_FALSE(player(run.world)->isGrounded);
        run.input.pressJump();
        run.world.step(1);
        EXPECT_EQ(run.jumpFeels(), c.jumps ? 1 : 0);
        EXPECT_EQ(run.jumpEvents, 1);  // every request
        if (c.jumps) {
            EXPECT_NEAR(run.body().velocity().y, 5.f, 0.01f);  // impulse 5 on 1 kg, the fall cancelled
        } else {
            EXPECT_LT(run.body().velocity().y, 0.f);
        }
        EXPECT_EQ(player(run.world)->canJump, !c.jumps);  // only a performed jump uses it up
    }
}

namespace {

// Frames from the end of the freeze until the feet of a character dropped from
// the marker touch the floor.
int framesUntilLanding(const Level& level) {
    LevelRun probe({}, level);
    int frames = 0;
    while (!player(probe.world)->isGrounded && frames < 300) {
        probe.world.step(1);
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(PlayerMove, AJumpPressedJustBeforeLandingJumpsOnLandingWithinTheBuffer) {
    Level high;
    high.marker = {0, 3, 0};
    const int landing = framesUntilLanding(high);
    ASSERT_GT(landing, 15);
    ASSERT_LT(landing, 300);
    const struct {
        int framesEarly;  // at 60 frames a second
        float buffer;
        bool jumps;
    } cases[] = {
        {3, 0.1f, true},    // 0.05 s before landing
        {6, 0.1f, true},    // 0.1 s: still inside
        {9, 0.1f, false},   // 0.15 s: forgotten by the time the feet touch
        {3, 0.f, false},    // no buffer: a press in the air is simply refused
        {9, 0.2f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pressed " << c.framesEarly << " frames early, buffer " << c.buffer);
        LevelRun run({}, high);
        player(run.world)->jumpBufferSeconds = c.buffer;
        run.world.step(landing - c.framesEarly - 1);
        run.input.pressJump();  // read on frame landing - framesEarly
        run.world.step(c.framesEarly);
        EXPECT_FALSE(player(run.world)->isGrounded);
        EXPECT_EQ(run.jumpFeels(), 0);
        run.world.step(1);  // the frame the feet touch down
        ASSERT_TRUE(player(run.world)->isGrounded);
        EXPECT_EQ(run.jumpFeels(), c.jumps ? 1 : 0);
        EXPECT_EQ(run.jumpEvents, 1);  // the request was announced once, when it was pressed
        if (c.jumps) {
            EXPECT_NEAR(run.body().velocity().y, 5.f, 0.01f);
            EXPECT_FALSE(player(run.world)->canJump);
        } else {
            EXPECT_LE(run.body().velocity().y, 0.f);
        }
    }
}

// Right after a take-off the feet still overlap the floor for a frame or two, and
// a press there may jump again as it always could; the buffer must add nothing to
// that on the way up.
TEST(PlayerMove, TheBufferAddsNoJumpToPressesHammeredRightAfterTakeOff) {
    struct Outcome {
        int jumps = 0;
        float peak = 0.f;
    };
    const auto hammer = [](float buffer) {
        LevelRun run;
        player(run.world)->jumpBufferSeconds = buffer;
        Outcome out;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame < 6) run.input.pressJump();
            run.world.step(1);
            out.peak = std::max(out.peak, player(run.world)->transform().position().y);
        }
        out.jumps = run.jumpFeels();
        return out;
    };
    const Outcome without = hammer(0.f);
    const Outcome with = hammer(0.1f);
    EXPECT_GE(without.jumps, 1);
    EXPECT_EQ(with.jumps, without.jumps);
    EXPECT_FLOAT_EQ(with.peak, without.peak);
}

TEST(PlayerMove, AJumpNeedsFreshGroundContactAndEveryRequestIsAnnounced) {
    LevelRun run;
    run.input.pressJump();
    run.world.step(1);
    EXPECT_EQ(run.jumpFeels(), 1);
    EXPECT_EQ(run.anim().currentState(), "Jump");
    run.world.step(20);  // up in the air
    EXPECT_FALSE(player(run.world)->isGrounded);
    run.input.pressJump();
    run.world.step(1);
    EXPECT_EQ(run.jumpFeels(), 1);  // airborne past the grace: refused
    EXPECT_EQ(run.jumpEvents, 2);
    run.world.stepSeconds(2.0);  // landed
    run.input.pressJump();
    run.world.step(1);
    EXPECT_EQ(run.jumpFeels(), 2);
    EXPECT_EQ(run.jumpEvents, 3);
}

TEST(PlayerMove, LandingAfterAFallPlaysTheGroundFeedbackOnce) {
    Level high;
    high.marker = {0, 3, 0};
    LevelRun run({}, high);
    EXPECT_FALSE(player(run.world)->grounded);
    int frames = 0;
    while (!player(run.world)->isGrounded && frames < 200) {
        EXPECT_EQ(run.world.hookCount("Hero0/touchGroundFeel"), 0);
        run.world.step(1);
        ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_EQ(run.world.hookCount("Hero0/touchGroundFeel"), 1);
    run.world.step(30);
    EXPECT_EQ(run.world.hookCount("Hero0/touchGroundFeel"), 1);
    EXPECT_TRUE(run.anim().getBool("Grounded"));
}

TEST(PlayerMove, AJumpWhileWinningPlaysItsFeedbackButTheBodyStaysStill) {
    LevelRun run;
    player(run.world)->Win();
    run.input.pressJump();
    run.world.step(1);
    EXPECT_EQ(run.jumpFeels(), 1);
    EXPECT_EQ(run.anim().currentState(), "Jump");
    EXPECT_EQ(run.body().velocity(), (Vec2{0, 0}));
    EXPECT_EQ(run.jumpEvents, 1);
}

TEST(PlayerMove, AJumpWhileDeadOnlyAnnouncesTheRequest) {
    LevelRun run;
    player(run.world)->TakeDmg(5);
    run.world.clearHooks();
    run.input.pressJump();
    run.world.step(1);
    EXPECT_EQ(run.jumpFeels(), 0);
    EXPECT_EQ(run.jumpEvents, 1);
    EXPECT_EQ(run.body().velocity(), (Vec2{0, 0}));
}

TEST(PlayerMove, TheOnScreenJumpButtonJumpsLikeTheJumpInput) {
    LevelRun run;
    game::Joystick_Inputs::Instance(run.world.runtime())->PlayerJump();
    EXPECT_EQ(run.jumpFeels(), 1);
    EXPECT_EQ(run.jumpEvents, 1);
}
