// The on-screen stick: its output vector, where the knob goes, what a release
// resets, and the pointer events reaching it through the interface router.
#include "level/LevelFixture.hpp"

#include "player/AxisStickInput.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRouter.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace levelfixture;
using testsupport::TestWorld;

namespace {

// The fixture's base sits at (300, 300); the designer left the knob at (320, 310).
const Vec2 kBase{300, 300};
const Vec2 kKnobAtLoad{320, 310};

struct StickRun {
    TestWorld world;
    NextFrameInput input;
    StickRun() {
        addHeroes(world);
        setBuild(world, 2);
        world.runtime().addInputSource(&input);
        EXPECT_TRUE(world.loadBuildScene(1));
        passFreeze(world);
    }
    ~StickRun() { world.runtime().removeInputSource(&input); }

    game::Joystick_Inputs& stick() { return *game::Joystick_Inputs::Instance(world.runtime()); }
    SceneObject& knob() { return *world.find("Canvas/Stick/Knob"); }
    Vec2 knobAt() { return knob().getComponent<RectTransform>()->canvasPosition(); }
    Vec2 baseAt() { return world.find("Canvas/Stick/Base")->getComponent<RectTransform>()->canvasPosition(); }
    std::string basePicture() { return world.find("Canvas/Stick/Base")->getComponent<Image>()->sprite(); }
    void pointer(PointerPhase phase, Vec2 at) {
        input.pending.push_back([=](Input& in) { in.pushPointer({phase, at.x, at.y, 0}); });
    }
};

PointerEvent at(Vec2 p) { return {PointerPhase::Down, p.x, p.y, 0}; }

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST(Joystick, AtStartTheKnobIsHiddenAndTheBasePositionIsKept) {
    StickRun run;
    EXPECT_FALSE(run.knob().activeSelf());
    EXPECT_EQ(run.stick().joystickOriginalPos, kBase);
    EXPECT_EQ(run.stick().player.get(), player(run.world));
    EXPECT_EQ(run.stick().JoystickVec, (Vec2{0, 0}));
}

TEST(Joystick, TheOutputIsTheOffsetOverTheRadiusInsideAndTheDirectionBeyond) {
    // Radius 100; the origin of a press is where the knob was.
    const struct {
        Vec2 offset, vec, knobOffset;
    } cases[] = {
        {{50, 0}, {0.5f, 0}, {25, 0}},        // inside: the knob lags, offset x dist / radius
        {{30, 40}, {0.3f, 0.4f}, {15, 20}},
        {{0, 0}, {0, 0}, {0, 0}},              // on the origin
        {{100, 0}, {1, 0}, {100, 0}},          // on the rim
        {{300, 0}, {1, 0}, {100, 0}},          // beyond: the unit vector, the knob on the rim
        {{-60, -80}, {-0.6f, -0.8f}, {-60, -80}},
        {{0, -250}, {0, -1}, {0, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset (" << c.offset.x << ", " << c.offset.y << ")");
        StickRun run;
        run.stick().PointerDown(at(kKnobAtLoad + c.offset));
        EXPECT_TRUE(run.knob().activeSelf());
        EXPECT_EQ(run.stick().joystickTouchPos, kKnobAtLoad);
        expectNear(run.stick().JoystickVec, c.vec, "vector");
        expectNear(run.knobAt(), kKnobAtLoad + c.knobOffset, "knob");
        EXPECT_EQ(run.basePicture(), "ui/joystick_knob");  // the pressed picture
    }
}

TEST(Joystick, TheFirstDragCapturesTheOriginAgainWhereTheKnobWasLeft) {
    StickRun run;
    run.stick().PointerDown(at(kKnobAtLoad + Vec2{50, 0}));  // knob now 25 right of the origin
    EXPECT_FALSE(run.stick().pressed);
    run.stick().Drag(at(kKnobAtLoad + Vec2{50, 0}));
    EXPECT_TRUE(run.stick().pressed);
    const Vec2 second = kKnobAtLoad + Vec2{25, 0};
    EXPECT_EQ(run.stick().joystickTouchPos, second);
    expectNear(run.stick().JoystickVec, {0.25f, 0}, "vector after the second capture");
    run.stick().Drag(at(second + Vec2{0, 100}));  // later drags only follow
    EXPECT_EQ(run.stick().joystickTouchPos, second);
    expectNear(run.stick().JoystickVec, {0, 1}, "vector");
}

TEST(Joystick, AReleaseResetsEverythingToTheBasesStartPosition) {
    StickRun run;
    run.stick().Drag(at(kKnobAtLoad + Vec2{200, 40}));
    run.stick().PointerUp();
    EXPECT_EQ(run.stick().JoystickVec, (Vec2{0, 0}));
    EXPECT_FALSE(run.stick().pressed);
    EXPECT_FALSE(run.knob().activeSelf());
    expectNear(run.knobAt(), kBase, "knob");  // not where the designer had put it
    expectNear(run.baseAt(), kBase, "base");
    EXPECT_EQ(run.basePicture(), "ui/joystick_base");
    // Later presses measure from the base.
    run.stick().PointerDown(at(kBase + Vec2{0, 50}));
    EXPECT_EQ(run.stick().joystickTouchPos, kBase);
    expectNear(run.stick().JoystickVec, {0, 0.5f}, "vector");
}

TEST(Joystick, PointerEventsOnTheStickAreaSteerThePlayer) {
    StickRun run;
    run.pointer(PointerPhase::Down, kKnobAtLoad + Vec2{10, 0});
    run.world.step();
    run.pointer(PointerPhase::Drag, kKnobAtLoad + Vec2{150, 0});
    run.world.step();
    EXPECT_TRUE(run.stick().pressed);
    expectNear(run.stick().JoystickVec, {1, 0}, "vector");
    EXPECT_FLOAT_EQ(player(run.world)->rb->velocity().x, player(run.world)->speed);
    // The release may come anywhere on the screen: the press's handler gets it.
    run.pointer(PointerPhase::Up, {1500, 900});
    run.world.step();
    EXPECT_EQ(run.stick().JoystickVec, (Vec2{0, 0}));
    EXPECT_EQ(player(run.world)->rb->velocity().x, 0.f);
}

TEST(Joystick, AxesSteerTheStickAndCombineWithAFingerAxisByAxis) {
    StickRun run;
    run.world.find("Canvas/Stick")->addComponent<game::AxisStickInput>();
    run.input.pending.push_back([](Input& in) { in.setAxis("Horizontal", 1); });
    run.world.step(2);
    expectNear(run.stick().JoystickVec, {1, 0}, "right held");
    EXPECT_FLOAT_EQ(player(run.world)->rb->velocity().x, player(run.world)->speed);

    run.input.pending.push_back([](Input& in) { in.setAxis("Vertical", 1); });
    run.world.step();
    expectNear(run.stick().JoystickVec, {0.70710678f, 0.70710678f}, "clamped to unit length");
    run.input.pending.push_back([](Input& in) { in.setAxis("Vertical", 0); });
    run.world.step();

    // Each axis takes whichever of the finger and the keys pushes it further.
    const struct {
        const char* what;
        Vec2 finger;  // offset from the base, radius 100
        Vec2 expected;
    } cases[] = {
        {"a weaker finger the other way", {-50, 0}, {1, 0}},
        {"a finger up adds the vertical", {0, 40}, {0.92847669f, 0.37139068f}},
        {"a finger fully left ties: the finger", {-300, 0}, {-1, 0}},
    };
    run.stick().PointerUp();  // the knob rests on the base from now on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run.stick().Drag(at(kBase + c.finger));
        run.world.step();
        expectNear(run.stick().JoystickVec, c.expected, "combined");
        run.stick().PointerUp();
        run.world.step();
        expectNear(run.stick().JoystickVec, {1, 0}, "the key still held takes over again");
    }
    run.input.pending.push_back([](Input& in) { in.setAxis("Horizontal", 0); });
    run.world.step();
    EXPECT_EQ(run.stick().JoystickVec, (Vec2{0, 0}));
}

// A tap on the stick while an arrow key is held: the key steers on afterwards.
TEST(Joystick, AKeyHeldThroughATapOnTheStickStillSteers) {
    StickRun run;
    run.world.find("Canvas/Stick")->addComponent<game::AxisStickInput>();
    run.input.pending.push_back([](Input& in) { in.setAxis("Horizontal", -1); });
    run.world.step(2);
    EXPECT_FLOAT_EQ(player(run.world)->rb->velocity().x, -player(run.world)->speed);
    run.pointer(PointerPhase::Down, kBase + Vec2{5, 0});
    run.world.step();
    run.pointer(PointerPhase::Up, kBase + Vec2{5, 0});
    run.world.step();
    expectNear(run.stick().JoystickVec, {-1, 0}, "after the tap");
    const float x = player(run.world)->transform().position().x;
    run.world.step(10);
    EXPECT_FLOAT_EQ(player(run.world)->rb->velocity().x, -player(run.world)->speed);
    EXPECT_LT(player(run.world)->transform().position().x, x - 0.5f);
}
